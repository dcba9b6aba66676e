/*
 * Finds font files, keeps their bytes in memory and hands out SDL_ttf fonts opened from those
 * bytes. The constructor only records candidate paths; the first question about a face goes
 * through Loaded(), which runs Load() and remembers the outcome as Open or Missing. An open face
 * has one probe font for coverage questions, while Font() serves other sizes and outlines from a
 * cache made of fonts_ and recent_, which must change together. After a failed first try, only
 * RetryMissingFaces() runs Load() on that face again. Fonts read from their face's bytes as they
 * draw, so they have to be closed before those bytes go.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TELLS_MAP_FONT_FILES 1
#endif

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Utf8.h"

namespace tells {
namespace {
// System font folders of the desktop platforms, for the font packages' usual file names.
const char* const kSystemFontDirs[] = {
    "/usr/share/fonts/truetype/quicksand",
    "/usr/share/fonts/opentype/quicksand",
    "/usr/share/fonts/quicksand",
    "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",
    "/Library/Fonts",
    "C:/Windows/Fonts",
};
const char* const kNotoFontDirs[] = {
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/noto",
    "/usr/share/fonts/noto-cjk",
    "/usr/share/fonts/google-noto",
    "/usr/share/fonts/google-noto-cjk",
    "/usr/share/fonts/google-noto-emoji",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/OTF",
    "/usr/local/share/fonts",
    "/Library/Fonts",
    "C:/Windows/Fonts",
};
// The size a face is first opened at, to check that it opens and to ask what it covers.
constexpr int kProbeSize = 40;

// A font file's bytes, read once. A large file is mapped instead where the platform can, so
// only the parts its glyphs use are ever loaded (the CJK and emoji faces are 10-20 MB).
class FontBytes {
public:
    FontBytes() = default;
    // A copy would unmap the same memory a second time, and its data_ would point into the other
    // object's buffer.
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() { Reset(); }

    // Replaces whatever was held before and answers false for a file that cannot be opened or is
    // empty. Only files strictly larger than `mapAbove` are mapped: with a limit of 4,194,304, a
    // file of exactly that size is still read into owned_.
    bool Read(const std::filesystem::path& path, std::size_t mapAbove) {
        Reset();
#ifdef TELLS_MAP_FONT_FILES
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
            static_cast<std::size_t>(info.st_size) > mapAbove) {
            // A mapping stays valid after its descriptor is closed, so the file is closed right
            // away whether or not this succeeds.
            void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                               MAP_PRIVATE, fd, 0);
            ::close(fd);
            if (map == MAP_FAILED) return false;
            map_ = map;
            size_ = static_cast<std::size_t>(info.st_size);
            data_ = static_cast<const unsigned char*>(map);
            return true;
        }
        ::close(fd);
#else
        (void)mapAbove;
#endif
        std::ifstream in(path, std::ios::binary);
        owned_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) owned_.clear();
        data_ = owned_.data();
        size_ = owned_.size();
        return size_ > 0;
    }
    // Every font opened from these bytes must be closed first. The unmapping has to come before
    // size_ is cleared, because size_ is also the length of the mapping.
    void Reset() {
#ifdef TELLS_MAP_FONT_FILES
        if (map_) ::munmap(map_, size_);
#endif
        map_ = nullptr;
        owned_.clear();
        // clear() alone keeps the vector's capacity, so this asks for the memory back as well.
        owned_.shrink_to_fit();
        data_ = nullptr;
        size_ = 0;
    }
    const unsigned char* Data() const {
        return data_;
    }
    std::size_t Size() const {
        return size_;
    }

private:
    // Holds the bytes of a file that was read and stays empty for a mapped one; data_ points at
    // whichever of the two is in use.
    std::vector<unsigned char> owned_;
    void* map_ = nullptr;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
}  // namespace

// All that is known of one face: where to look for it, how far the search has come, and its bytes
// and probe once it is open.
struct SdlFonts::FaceState {
    FontFace details;
    std::vector<std::filesystem::path> paths;
    // Empty for a face that has no file to fetch.
    std::filesystem::path onDemand;
    /// The UI face only: tried when none of `paths` opens.
    std::vector<std::filesystem::path> fallbackPaths;
    // Starts at Untried and moves to Open or Missing on the first request. Missing can still
    // become Open, but nothing leaves Open, so the bytes of an open face stay put.
    enum class State { Untried, Open, Missing } state = State::Untried;
    FontBytes bytes;
    std::filesystem::path opened;
    /// Kept open for coverage questions; never evicted.
    TTF_Font* probe = nullptr;
    /// Missing for now: the platform is bringing it.
    bool fetching = false;
};

// The order of the lists is the order of preference: the asset folder comes before the system
// folders, so a file shipped with the game wins over an installed one.
SdlFonts::Candidates SdlFonts::DefaultCandidates(const std::filesystem::path& assetDir) {
    Candidates c;
    // A variable that is set but empty counts as unset.
    if (const char* only = std::getenv(kFontDirVariable); only && *only) {
        const std::filesystem::path dir(only);
        c.ui = {dir / kUiFontFile};
        c.uiFallback = {dir / kUiFallbackFile};
        for (const FontFace& face : FallbackFaces())
            c.fallbacks.push_back({face, {dir / face.file}, {}});
        return c;
    }
    c.ui.push_back(assetDir / "fonts" / kUiFontFile);
    for (const char* dir : kSystemFontDirs)
        c.ui.push_back(std::filesystem::path(dir) / kUiFontFile);
    c.uiFallback = {assetDir / "fonts" / kUiFallbackFile,
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
    for (const FontFace& face : FallbackFaces()) {
        FaceCandidates candidates{face, {assetDir / "fonts" / face.file}, {}};
        for (const char* dir : kNotoFontDirs)
            candidates.paths.push_back(std::filesystem::path(dir) / face.file);
#ifdef __EMSCRIPTEN__
        // The site ships only the game's face and the emoji it draws (cut from the whole
        // emoji face); every other face waits on the server until a text needs it.
        candidates.onDemand = std::filesystem::path("/ondemand/fonts") / face.file;
        if (face.color) {
            // The cut first, then the whole face for the emoji the cut lacks.
            FaceCandidates cut = candidates;
            // The cut has nothing to fetch, so a missing cut is simply missing. The second entry
            // has only the on-demand path, and its longer name keeps the two apart for FindFace().
            cut.onDemand.clear();
            c.fallbacks.push_back(std::move(cut));
            candidates.face.name += " (whole)";
            candidates.paths.clear();
        }
#endif
        c.fallbacks.push_back(std::move(candidates));
    }
    return c;
}

// Opens no file. The UI face is added first because kUiFace is index 0, so fallback number i of
// the candidates becomes face i + 1.
SdlFonts::SdlFonts(Candidates candidates) {
    auto ui = std::make_unique<FaceState>();
    ui->details.name = "Quicksand Bold";
    ui->details.file = kUiFontFile;
    ui->details.package = "fonts-quicksand";
    ui->paths = std::move(candidates.ui);
    ui->fallbackPaths = std::move(candidates.uiFallback);
    faces_.push_back(std::move(ui));
    for (FaceCandidates& fallback : candidates.fallbacks) {
        auto face = std::make_unique<FaceState>();
        face->details = std::move(fallback.face);
        face->paths = std::move(fallback.paths);
        face->onDemand = std::move(fallback.onDemand);
        // The size before the push is the index this face is about to get. Only the first colour
        // face is kept, so on the web that is the cut and not the whole face.
        if (face->details.color && colorFace_ < 0) colorFace_ = static_cast<int>(faces_.size());
        faces_.push_back(std::move(face));
    }
}

// The fonts are closed in this body because the members, with the bytes the fonts read, are
// destroyed after it.
SdlFonts::~SdlFonts() {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    for (auto& face : faces_) {
        if (face->probe) TTF_CloseFont(face->probe);
    }
}

// An index out of range throws std::out_of_range here, unlike the lookups through Loaded(), which
// treat it as a missing face.
const FontFace& SdlFonts::Face(int face) const {
    return faces_.at(static_cast<std::size_t>(face))->details;
}

int SdlFonts::CollectionIndex(int face) const {
    return Face(face).collectionIndex;
}

TTF_Font* SdlFonts::OpenFrom(FaceState& face, int pixelSize) {
    // Each font gets its own stream over the same bytes, so no font moves another's read position.
    SDL_RWops* stream = SDL_RWFromConstMem(face.bytes.Data(), static_cast<int>(face.bytes.Size()));
    if (!stream) return nullptr;
    // The stream only reads the face's bytes, which live as long as this object.
    TTF_Font* font = TTF_OpenFontIndexRW(stream, 1, pixelSize, face.details.collectionIndex);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // Probes are counted too, not just the fonts of the cache.
        ++fontsOpened_;
    }
    return font;
}

// Tries the usual paths, then the on-demand file, then the fallback paths, and stops at the first
// file that yields a probe. When it returns false, face.fetching tells a face on its way from one
// that was not found. It expects a face without a probe, since it replaces the bytes.
bool SdlFonts::Load(FaceState& face) {
    auto tryPaths = [&](const std::vector<std::filesystem::path>& paths) {
        for (const auto& path : paths) {
            std::error_code ec;
            // The error_code overload keeps a file system error from throwing. Paths without a
            // file are passed over silently; only a file that exists but fails is logged.
            if (!std::filesystem::is_regular_file(path, ec)) continue;
            const bool read = face.bytes.Read(path, kLargeFaceBytes);
            if (read) {
                // Font() hands out a colour face's probe for every requested size, so it is opened
                // at the bitmap size of 109 instead of 40.
                face.probe = OpenFrom(face, face.details.color ? kEmojiPointSize : kProbeSize);
                if (face.probe) {
                    face.opened = path;
                    return true;
                }
            }
            Log::Warning("Unable to load font {}: {}", path.string(),
                         read ? TTF_GetError() : "unreadable file");
            // No font was opened from these bytes, so they can go before the next path is tried.
            face.bytes.Reset();
        }
        return false;
    };
    if (tryPaths(face.paths)) return true;
    if (!face.onDemand.empty()) {
        // The file may already be there from an earlier fetch, so it is tried before the platform
        // is asked for it.
        if (tryPaths({face.onDemand})) return true;
        face.fetching = Platform::FetchOnDemand(face.onDemand);
        if (face.fetching) return false;
    }
    if (!face.fallbackPaths.empty() && tryPaths(face.fallbackPaths)) {
        Log::Error("UI font Quicksand Bold not found ({}; install fonts-quicksand); using {}",
                   kUiFontFile, face.opened.string());
        return true;
    }
    return false;
}

// The gate to a face's bytes and probe: it returns nullptr for a bad index or a missing face.
// Because the state leaves Untried here, later calls neither search the disk nor log again.
SdlFonts::FaceState* SdlFonts::Loaded(int index) {
    if (index < 0 || index >= FaceCount()) return nullptr;
    FaceState& face = *faces_[static_cast<std::size_t>(index)];
    if (face.state == FaceState::State::Untried) {
        if (Load(face)) {
            face.state = FaceState::State::Open;
        } else {
            face.state = FaceState::State::Missing;
            if (face.fetching) {
                Log::Info("Font face {} is on its way ({})", face.details.name,
                          face.onDemand.string());
            } else if (index == kUiFace) {
                Log::Error(
                    "No UI font found ({} or {}; install fonts-quicksand); text is not drawn",
                    kUiFontFile, kUiFallbackFile);
            } else if (face.details.color) {
                Log::Error("Colour emoji font not found ({}; install {}); emoji are not drawn",
                           face.details.file, face.details.package);
            } else {
                Log::Warning(
                    "Font face {} not found ({}; install {}); its characters are not drawn",
                    face.details.name, face.details.file, face.details.package);
            }
        }
    }
    return face.state == FaceState::State::Open ? &face : nullptr;
}

bool SdlFonts::Available(int face) {
    return Loaded(face) != nullptr;
}

// Never triggers a load, so an untried face answers false even if its file exists.
bool SdlFonts::IsLoaded(int index) const {
    return index >= 0 && index < FaceCount() &&
           faces_[static_cast<std::size_t>(index)]->state == FaceState::State::Open;
}

int SdlFonts::FindFace(std::string_view name) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->details.name == name) return static_cast<int>(i);
    }
    return -1;
}

// May load the face, but asks its probe, so a coverage question adds nothing to the cache of sized
// fonts.
bool SdlFonts::Provides(int index, char32_t c) {
    FaceState* face = Loaded(index);
    return face && TTF_GlyphIsProvided32(face->probe, c);
}

// The span stays valid for the life of this object, because the bytes of an open face are not
// replaced.
std::span<const unsigned char> SdlFonts::Bytes(int index) {
    FaceState* face = Loaded(index);
    if (!face) return {};
    return {face->bytes.Data(), face->bytes.Size()};
}

void SdlFonts::Close(std::map<Key, OpenFont>::iterator it) {
    TTF_CloseFont(it->second.font);
    // The list position is stored in the map entry, so it must be used before the entry is erased.
    recent_.erase(it->second.recent);
    fonts_.erase(it);
}

// Runs before a new font is opened and leaves room for exactly one. A large face with 6 fonts
// drops to 5 and is back at 6 afterwards; in total, 64 open fonts drop to 63.
void SdlFonts::Evict(int index) {
    // A large face keeps only a few sizes: drop its least recently used one.
    const FaceState& face = *faces_[static_cast<std::size_t>(index)];
    if (face.bytes.Size() > kLargeFaceBytes) {
        std::size_t count = 0;
        for (const Key& key : recent_) count += std::get<0>(key) == index ? 1 : 0;
        if (count >= kMaxOpenFontsOfALargeFace) {
            for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
                if (std::get<0>(*it) == index) {
                    // Close() erases the list node `it` refers to, so the loop must end here and
                    // not advance.
                    Close(fonts_.find(*it));
                    break;
                }
            }
        }
    }
    while (fonts_.size() >= kMaxOpenFonts) Close(fonts_.find(recent_.back()));
}

TTF_Font* SdlFonts::Font(int index, int pixelSize, int outline) {
    FaceState* face = Loaded(index);
    if (!face) return nullptr;
    // A colour face has one bitmap size and no outline: its probe is the only font it needs.
    if (face->details.color) return face->probe;
    // Clamping comes before the key is built, so equivalent requests share one font: sizes 0 and 1
    // both become 1, and outlines -2 and 0 both become 0.
    pixelSize = std::clamp(pixelSize, 1, 4096);
    outline = std::max(0, outline);
    const Key key{index, pixelSize, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // splice() moves the node without invalidating iterators, so the position stored in the
        // map entry stays right.
        recent_.splice(recent_.begin(), recent_, it->second.recent);
        return it->second.font;
    }
    // Making room comes first, so an older font may be closed even if the open below fails.
    Evict(index);
    TTF_Font* font = OpenFrom(*face, pixelSize);
    if (!font) {
        Log::Warning("Unable to open font {} at {} px: {}", face->details.name, pixelSize,
                     TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // The key goes to the front first, because the map entry stores the position of that new node.
    recent_.push_front(key);
    fonts_.emplace(key, OpenFont{font, recent_.begin()});
    return font;
}

// Untried faces are left alone, as their first use will load them. A face that still does not open
// goes through all of Load() again, including the request to the platform.
bool SdlFonts::RetryMissingFaces() {
    bool opened = false;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        FaceState& face = *faces_[i];
        if (face.state != FaceState::State::Missing) continue;
        if (Load(face)) {
            face.state = FaceState::State::Open;
            opened = true;
            Log::Info("Font face {} is available now ({})", face.details.name,
                      face.opened.string());
        }
    }
    // One step per call, however many faces opened: two new faces raise the count by 1.
    if (opened) ++generation_;
    return opened;
}

// This is the probe itself, at kProbeSize, and it is not subject to eviction.
TTF_Font* SdlFonts::Ui() {
    FaceState* face = Loaded(kUiFace);
    return face ? face->probe : nullptr;
}

TTF_Font* SdlFonts::Emoji() {
    return colorFace_ >= 0 ? Font(colorFace_, kEmojiPointSize) : nullptr;
}

const std::filesystem::path& SdlFonts::UiPath() {
    // Called for its effect: loading the face fills in `opened`, which stays empty if nothing
    // opens.
    Loaded(kUiFace);
    return faces_[kUiFace]->opened;
}

// Characters come back in text order and repeats are kept, so one that occurs twice is listed
// twice. Spaces and line breaks are never reported.
std::u32string SdlFonts::MissingGlyphs(std::string_view text) {
    std::u32string missing;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        at += length;
        if (c == U' ' || c == U'\n') continue;
        if (!Provides(kUiFace, c)) missing += c;
    }
    return missing;
}

}  // namespace tells
