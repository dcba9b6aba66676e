/*
 * Breaks text into measured lines at a given pixel size and searches for the size that fits the
 * box. Wrap does one layout: it splits the text into paragraphs, fills lines word by word, then
 * totals width and height and compares them with the box less its outline. Fit calls Wrap
 * repeatedly, first without cutting long words to test sizes, then once more with cutting allowed
 * for the result.
 */
#include "engine/draw/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Unicode.h"

namespace tells {
namespace {

// There is at least one paragraph, even for empty text, and a trailing newline adds an empty one:
// "a\n" gives "a" and "". Carriage returns are dropped, so "\r\n" counts as one break.
std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == '\n') {
            out.emplace_back();
        } else if (ch != '\r') {
            out.back() += ch;
        }
    }
    return out;
}

// Runs of spaces and tabs count as one separator and those at either end vanish, so wrapped text
// loses its extra spacing; unwrapped paragraphs do not pass through here and keep it.
std::vector<std::string> SplitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : paragraph) {
        if (ch == ' ' || ch == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Cuts `word` into pieces no wider than `maxWidth`, between characters (at least one each).
std::vector<std::string> BreakWord(FontMetrics& metrics, int size, const std::string& word,
                                   int maxWidth) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::string_view ch : Unicode::Graphemes(word)) {
        std::string candidate = piece;
        candidate.append(ch);
        // An empty piece takes the next character whatever its width, so a box narrower than one
        // character still yields pieces of one character each.
        if (!piece.empty() && metrics.MeasureWidth(candidate, size) > maxWidth) {
            pieces.push_back(std::move(piece));
            candidate.assign(ch);
        }
        piece = std::move(candidate);
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// Sizes beyond these make textures no device can hold; clamping also keeps every float to
// int conversion in range.
constexpr float kMaxFontPixels = 1024;
constexpr float kMaxOutlinePixels = 64;
constexpr float kMaxBoxPixels = 16384;

// Rounds down so that the text is not granted a pixel the box lacks: 100.7 becomes 100. A value
// that is not finite counts as 0.
int ClampedPixels(float value, float max) {
    return static_cast<int>(std::floor(std::clamp(std::isfinite(value) ? value : 0.0f, -max, max)));
}

int Width(FontMetrics& metrics, const std::string& text, int size) {
    return text.empty() ? 0 : metrics.MeasureWidth(text, size);
}

}  // namespace

// The negated comparison also sends NaN to 0. A width of 0.3 becomes 1 and an infinite one 64.
int TextLayout::OutlinePixels(const TextRequest& request) {
    if (!(request.outlineWidth > 0)) return 0;
    return std::max(
        1, static_cast<int>(std::lround(std::min(request.outlineWidth, kMaxOutlinePixels))));
}

TextLayout::Lines TextLayout::Wrap(FontMetrics& metrics, const TextRequest& request, int fontSize,
                                   bool breakLongWords) {
    Lines out;
    out.fontSize = std::max(1, fontSize);
    const LineMetrics line = metrics.Line(out.fontSize);
    out.lineHeight = line.height;
    out.ascent = line.ascent;
    const float spacing =
        std::isfinite(request.lineSpacing) ? std::clamp(request.lineSpacing, 0.1f, 10.0f) : 1.0f;
    out.lineStep = std::max(1, static_cast<int>(std::lround(line.lineSkip * spacing)));

    const int outline = OutlinePixels(request);
    // The outline takes room on both sides: a box 200 wide with a 3 pixel outline leaves 194 for
    // the letters. A box with no room left turns wrapping off below, rather than putting every
    // character on its own line.
    const int maxWidth = ClampedPixels(request.box.x, kMaxBoxPixels) - 2 * outline;
    const int maxHeight = ClampedPixels(request.box.y, kMaxBoxPixels) - 2 * outline;
    const bool wrap = request.wordWrap && maxWidth > 0;
    const int size = out.fontSize;

    auto addLine = [&](std::string text) {
        out.widths.push_back(Width(metrics, text, size));
        out.lines.push_back(std::move(text));
    };
    for (const std::string& paragraph : SplitParagraphs(request.text)) {
        if (!wrap) {
            addLine(paragraph);
            continue;
        }
        std::string current;
        for (const std::string& word : SplitWords(paragraph)) {
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (Width(metrics, candidate, size) <= maxWidth) {
                current = candidate;
                continue;
            }
            if (!current.empty()) addLine(std::move(current));
            current.clear();
            if (Width(metrics, word, size) <= maxWidth || !breakLongWords) {
                current = word;
                continue;
            }
            auto pieces = BreakWord(metrics, size, word, maxWidth);
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) addLine(std::move(pieces[i]));
            // The last piece stays open as the current line, so the next word can still join it.
            // There is at least one piece, since only a word wider than a positive width gets
            // here.
            current = std::move(pieces.back());
        }
        // Runs for an empty paragraph too, which keeps blank lines in the text's height.
        addLine(std::move(current));
    }

    for (int w : out.widths) out.width = std::max(out.width, w);
    const int count = static_cast<int>(out.lines.size());
    // The last line adds its full height and the others one step each: three lines of height 20
    // and step 24 take 68.
    out.height = count == 0 ? 0 : out.lineHeight + (count - 1) * out.lineStep;
    out.fits = out.width <= maxWidth && out.height <= maxHeight;
    return out;
}

TextLayout::Lines TextLayout::Fit(FontMetrics& metrics, const TextRequest& request) {
    const float largest =
        std::clamp(std::isfinite(request.fontSize) ? request.fontSize : 1.0f, 1.0f, kMaxFontPixels);
    if (!request.autoSize)
        return Wrap(metrics, request, static_cast<int>(std::lround(largest)), true);

    const float smallest =
        std::clamp(std::isfinite(request.minFontSize) ? request.minFontSize : 1.0f, 1.0f, largest);
    // The small tolerance absorbs float error from scaling: 39.9996 still counts as 40 here, and
    // 10.0004 as 10 for the lower bound.
    const int high = std::max(1, static_cast<int>(std::floor(largest + 1e-3f)));
    const int low = std::clamp(static_cast<int>(std::ceil(smallest - 1e-3f)), 1, high);
    // Most labels fit at their largest size: try it first, then search downwards.
    if (Wrap(metrics, request, high, false).fits) return Wrap(metrics, request, high, true);
    // Stays the answer when no tried size fits, so the text then comes out at the smallest size.
    int best = low;
    int lo = low, hi = high - 1;
    // Halves the range on the premise that text fitting at one size fits at smaller ones. From 10
    // to 39 it tries 24; if that fits, it goes on with 25 to 39 and tries 32.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Wrap(metrics, request, mid, false).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Cutting changes nothing for a size that passed the test, as no word there was too wide; it
    // matters when even the smallest size failed.
    return Wrap(metrics, request, best, true);
}

}  // namespace tells
