/*
 * Turns a sheet tab's CSV text into one list of strings per column, and refreshes the resource
 * that text comes from. Loading runs from a constructor or FromText through LoadText to the
 * virtual LoadRows, whose non-empty return is a fault that ReportFault logs. UpdateCachedData is a
 * separate path: it checks the ids, builds the file name and the address from them and hands both
 * to Downloader, touching no table in memory.
 */
#include "content/GDocData.h"

#include <fmt/format.h>

#include "content/CsvReader.h"
#include "content/Resources.h"
#include "engine/Log.h"

namespace tells {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed; without the cast a byte such as 0xC3 would shift to a negative index
        // into kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            // One byte becomes three characters, high half first: '/' is 0x2F and gives "%2F".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// GetFilePath and GetUrl both go through here, so an empty tab id means the same tab in the
// resource name and in the address.
std::string_view TabOrFirst(std::string_view sheetGid) {
    return sheetGid.empty() ? std::string_view("0") : sheetGid;
}

}  // namespace

GDocData::GDocData(std::string_view sheetId, std::string_view sheetGid)
    : GDocData(sheetId, sheetGid, DeferLoad{}) {
    // While this constructor runs, the virtual call inside Load() reaches GDocData::LoadRows even
    // for a derived object. A kind that overrides LoadRows must therefore pass DeferLoad and call
    // Load() from its own constructor.
    Load();
}

GDocData::GDocData(std::string_view sheetId, std::string_view sheetGid, DeferLoad)
    : filePath(GetFilePath(sheetId, sheetGid)) {}

void GDocData::Load() {
    const auto text = Resources::Load(filePath);
    if (!text) return;  // Resources logged "Unable to load".
    LoadText(*text);
}

void GDocData::LoadText(std::string_view text) {
    CsvReader reader(text);
    if (const std::string fault = LoadRows(reader); !fault.empty()) ReportFault(fault);
}

GDocData GDocData::FromText(std::string_view sheetId, std::string_view sheetGid,
                            std::string_view text) {
    GDocData table(sheetId, sheetGid, DeferLoad{});
    table.LoadText(text);
    return table;
}

std::string GDocData::LoadRows(CsvReader& reader) {
    if (!reader.ReadHeader()) return reader.ErrorMessage();
    headers_ = reader.Header();
    const std::size_t n = headers_.size();
    columns.assign(n, {});
    std::vector<std::string> fields;
    CsvReader::Result r;
    while ((r = reader.ReadRow(fields)) == CsvReader::Result::Row) {
        // A Row result has exactly n fields, so the columns grow together and stay equally long
        // when a later row is faulty.
        for (std::size_t c = 0; c < n; ++c) columns[c].push_back(std::move(fields[c]));
    }
    if (r == CsvReader::Result::Error) return reader.ErrorMessage();
    isReady_ = true;
    return "";
}

void GDocData::ReportFault(std::string_view reason) const {
    Log::Info("{}: {}", filePath, reason);
    Log::Info("Unable to load {}", filePath);
}

std::string GDocData::GetDataAt(int column, int row) const {
    if (column < 0 || row < 0 || columns.empty()) return "";
    const auto c = static_cast<std::size_t>(column);
    const auto r = static_cast<std::size_t>(row);
    // The column test must come first, because the row test already reads columns[c].
    if (c >= columns.size() || r >= columns[c].size()) return "";
    return columns[c][r];
}

int GDocData::RowCount() const {
    // HashedGDocData fills headers_ but not columns, so headers alone don't make front() valid.
    if (headers_.empty() || columns.empty()) return 0;
    return static_cast<int>(columns.front().size());
}

std::string GDocData::GetFilePath(std::string_view sheetId, std::string_view sheetGid) {
    return fmt::format("{}-{}", sheetId, TabOrFirst(sheetGid));
}

std::string GDocData::GetUrl(std::string_view sheetId, std::string_view sheetGid) {
    return fmt::format("https://{}/spreadsheets/d/{}/export?format=csv&gid={}",
                       Downloader::settings.host, PercentEncode(sheetId),
                       PercentEncode(TabOrFirst(sheetGid)));
}

bool GDocData::IsValidSheetId(std::string_view id) {
    if (id.empty()) return false;
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

DownloadResult GDocData::UpdateCachedData(std::string_view sheetId, std::string_view sheetGid) {
    Log::Info("Updating cached data...");
    DownloadResult result;
    if (!IsValidSheetId(sheetId) || !IsValidSheetGid(sheetGid)) {
        result = {false,
                  fmt::format(
                      "refusing the sheet address {:?} / {:?}: ids may hold only letters, digits, "
                      "'-' and '_'",
                      sheetId, sheetGid)};
    } else {
        const auto path = Resources::PathFor(GetFilePath(sheetId, sheetGid));
        result = Downloader::DownloadFile(GetUrl(sheetId, sheetGid), path);
        if (result) {
            Log::Info("Done updating resource file - {}", path.string());
            return result;
        }
    }
    // Refused ids and failed downloads both end here; success has already returned.
    Log::Error("Could not update cached data: {}", result.error);
    return result;
}

}  // namespace tells
