#pragma once
// A burst of confetti: Play() throws `count` small coloured rectangles out from the element's
// pivot at once; they fly with a random speed and direction, fall with gravity, spin, flutter
// and fade out at the end of their lives. The simulation steps in scaled game time in Update
// and draws itself as a Graphic (in the element's local units, so it moves, scales and fades
// with its element). Every random choice comes from the game's Random, so a seeded run
// throws the same confetti every time.

#include <vector>

#include "engine/Vec2.h"
#include "engine/draw/Graphic.h"

namespace tells {

class ParticleBurst : public Graphic {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        /// Degrees.
        float rotation = 0;
        /// Degrees per second.
        float spin = 0;
        /// The flutter's phase and speed (radians, radians per second): the width swings with
        /// its cosine, like a paper turning over.
        float flutterPhase = 0;
        float flutterSpeed = 0;
        Vec2 size;
        Color color;
        float age = 0;
        float lifetime = 1;
    };

    /// The most particles one burst may throw.
    static constexpr int kMaxCount = 5000;

    int count = 80;
    /// Half the width and height of the box around the pivot the particles start in.
    Vec2 emitExtent{0, 0};
    /// Directions in degrees counter-clockwise from the right (90 = up), and speeds in units
    /// per second.
    float minAngle = 55;
    float maxAngle = 125;
    float minSpeed = 700;
    float maxSpeed = 1500;
    /// Units per second squared.
    Vec2 gravity{0, -1600};
    /// The share of its speed a particle loses per second (air resistance).
    float damping = 0.8f;
    float minSpin = -540;
    float maxSpin = 540;
    float minFlutterSpeed = 4;
    float maxFlutterSpeed = 12;
    Vec2 minSize{16, 10};
    Vec2 maxSize{28, 16};
    float minLifetime = 1.8f;
    float maxLifetime = 2.6f;
    /// The share of its life after which a particle fades out (1: it never fades).
    float fadeFrom = 0.7f;
    /// Each particle takes one at random; none: white.
    std::vector<Color> colors{{0.98f, 0.36f, 0.42f, 1},
                              {1.0f, 0.78f, 0.2f, 1},
                              {0.3f, 0.8f, 0.55f, 1},
                              {0.3f, 0.6f, 1.0f, 1},
                              {0.72f, 0.45f, 0.95f, 1}};

    ParticleBurst();

    /// Throws a new burst of `count` particles (those of an earlier burst fly on).
    void Play();
    /// Removes every particle at once.
    void Clear() { particles_.clear(); }
    /// True while any particle is alive.
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// A particle's opacity from its age: 1 until `fadeFrom` of its life, then down to 0.
    float Fade(const Particle& particle) const;

    void Draw(const DrawContext& context) override;

protected:
    void Update() override;

private:
    std::vector<Particle> particles_;
};

}  // namespace tells
