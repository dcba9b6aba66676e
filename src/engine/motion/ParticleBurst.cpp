/*
 * Simulates and draws short-lived rectangles. Play appends particles with random starting values,
 * Update ages and moves them and drops the expired ones, and Draw turns the current state into
 * shapes without changing it. All three share particles_, and each Update asks for another frame
 * only while some particles are left, so Play has to ask for the first one.
 */
#include "engine/motion/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Renderer.h"

namespace tells {

ParticleBurst::ParticleBurst() {
    // Confetti falls over the interface; it must never swallow a tap.
    raycastTarget = false;
}

void ParticleBurst::Play() {
    AppContext* ctx = GetInterface() ? GetInterface()->Context() : nullptr;
    // Without an interface that has a context, the current application context supplies the random
    // numbers.
    if (!ctx) ctx = AppContext::CurrentOrNull();
    if (!ctx) {
        Log::Warning("The particle burst on '{}' cannot play without an application context",
                     GetElement().Name());
        return;
    }
    int n = count;
    if (n < 0 || n > kMaxCount) {
        Log::Warning("The particle burst on '{}' asks for {} particles; it throws {}",
                     GetElement().Name(), n, std::clamp(n, 0, kMaxCount));
        // The limit holds for one burst: -5 becomes 0 and 6000 becomes 5000, but particles already
        // in flight are not counted.
        n = std::clamp(n, 0, kMaxCount);
    }
    Random& random = ctx->GetCosmeticRandom();
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    particles_.reserve(particles_.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        // Braces evaluate left to right, so x is drawn before y. Reordering any draw in this loop
        // changes what a given seed throws.
        p.position = {random.Range(-emitExtent.x, emitExtent.x),
                      random.Range(-emitExtent.y, emitExtent.y)};
        const float angle = random.Range(minAngle, maxAngle) * kRadians;
        const float speed = random.Range(minSpeed, maxSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.rotation = random.Range(0.0f, 360.0f);
        p.spin = random.Range(minSpin, maxSpin);
        p.flutterPhase = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
        p.flutterSpeed = random.Range(minFlutterSpeed, maxFlutterSpeed);
        p.size = {random.Range(minSize.x, maxSize.x), random.Range(minSize.y, maxSize.y)};
        // Needs an integer Range that leaves out its upper bound, since size() is not a valid
        // index.
        p.color =
            colors.empty() ? Color{} : colors[random.Range(0, static_cast<int>(colors.size()))];
        p.lifetime = random.Range(minLifetime, maxLifetime);
        particles_.push_back(p);
    }
    RequestFrame();
}

void ParticleBurst::Update() {
    if (particles_.empty()) return;
    const float dt = GetInterface()->GetClock().DeltaTime();
    // At damping 0.8 a step of 0.1 s keeps 0.92 of the velocity. The floor matters for long steps:
    // 2 s would give -0.6 and send the particles backwards.
    const float keep = std::max(0.0f, 1.0f - damping * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses the new speed: 1000 upwards
        // with gravity -1600 over 0.1 s becomes (1000 - 160) * 0.92 = 772.8, a move of 77.28
        // units.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.flutterPhase += p.flutterSpeed * dt;
    }
    // The negated test also removes particles whose lifetime is NaN.
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
    if (!particles_.empty()) RequestFrame();
}

float ParticleBurst::Fade(const Particle& particle) const {
    if (!(particle.lifetime > 0)) return 0;
    const float share = particle.age / particle.lifetime;
    // Returning here for fadeFrom of 1 or more keeps the division below from hitting zero. With
    // fadeFrom 0.7, a share of 0.85 gives 1 - 0.15 / 0.3 = 0.5.
    if (fadeFrom >= 1 || share <= fadeFrom) return 1;
    return std::clamp(1 - (share - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f);
}

void ParticleBurst::Draw(const DrawContext& context) {
    for (const Particle& p : particles_) {
        const float alpha = context.alpha * Fade(p);
        if (alpha <= 0) continue;
        // The sign of the cosine is dropped, as a rectangle needs a positive width; a particle
        // seen edge-on has none and is skipped.
        const float width = p.size.x * std::fabs(std::cos(p.flutterPhase));
        if (width <= 0 || p.size.y <= 0) continue;
        Shape shape;
        // Applied from right to left: turn about the particle's own centre, move to its position,
        // then go from the element to the screen. The rect is centred on the origin for that turn.
        shape.toScreen =
            context.toScreen * Affine::Translate(p.position) * Affine::Rotate(p.rotation);
        shape.rect = {-width / 2, -p.size.y / 2, width, p.size.y};
        const Color c = WithAlpha(Multiply(p.color, color), alpha);
        for (Color& corner : shape.colors) corner = c;
        context.renderer.DrawShape(shape);
    }
}

}  // namespace tells
