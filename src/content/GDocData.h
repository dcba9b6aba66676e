#pragma once
// A sheet table: one tab of a spreadsheet, shipped as a CSV text resource and read into one
// list of strings per column. The table is read once, in the constructor, and never changes
// afterwards.
//
// A table is named by its spreadsheet id and tab id; its resource is "{sheetId}-{tabId}"
// ("0" for an empty tab id). A missing or broken resource leaves the table not ready, keeping
// the rows read before the fault, and logs "Unable to load " with the resource name; nothing
// is raised to the owner.

#include <string>
#include <string_view>
#include <vector>

#include "content/Downloader.h"

namespace tells {

class CsvReader;

class GDocData {
public:
    GDocData(std::string_view sheetId, std::string_view sheetGid);
    virtual ~GDocData() = default;
    GDocData(const GDocData&) = default;
    GDocData& operator=(const GDocData&) = default;
    GDocData(GDocData&&) = default;
    GDocData& operator=(GDocData&&) = default;

    /// The resource name.
    std::string filePath;
    /// One list per header column; entry r of list c is field c of data row r.
    std::vector<std::vector<std::string>> columns;

    /// The field at `column` and data `row`; "" for any cell outside the table.
    std::string GetDataAt(int column, int row) const;
    /// The number of header names.
    int ColumnCount() const { return static_cast<int>(headers_.size()); }
    /// The number of data rows (0 for a table without columns).
    int RowCount() const;
    /// True once every data row has been read.
    bool IsReady() const { return isReady_; }
    /// The column names, in file order.
    const std::vector<std::string>& Headers() const { return headers_; }

    /// "{sheetId}-{sheetGid}", with "0" for an empty tab id.
    static std::string GetFilePath(std::string_view sheetId, std::string_view sheetGid);
    /// The spreadsheet service's CSV export address of the tab, on the host of
    /// Downloader::settings. The ids are percent-encoded, so they stay inside their path
    /// segment and query value.
    static std::string GetUrl(std::string_view sheetId, std::string_view sheetGid);
    /// True for an id made only of letters, digits, '-' and '_' (the tab id may be empty).
    static bool IsValidSheetId(std::string_view id);
    static bool IsValidSheetGid(std::string_view gid) { return gid.empty() || IsValidSheetId(gid); }

    /// Developer refresh: downloads the current export of the tab and replaces the shipped
    /// resource file with it, only when the download reads as a table with a header. Refuses
    /// ids with other characters than IsValidSheetId allows, since both the file name and the
    /// address are built from them. Tables already built keep their rows. Blocks until done;
    /// a failure is logged and returned.
    [[nodiscard]] static DownloadResult UpdateCachedData(std::string_view sheetId,
                                                         std::string_view sheetGid);

    /// A table read from `text` rather than from its resource, exactly as the constructor
    /// would read a resource of that content (for tools and fuzzing).
    static GDocData FromText(std::string_view sheetId, std::string_view sheetGid,
                             std::string_view text);

protected:
    struct DeferLoad {};
    /// For kinds with their own loading step: sets `filePath` only; the kind's constructor
    /// calls Load() once it is fully built.
    GDocData(std::string_view sheetId, std::string_view sheetGid, DeferLoad);
    /// Reads the resource with the kind's loading step.
    void Load();
    /// Reads `text` with the kind's loading step.
    void LoadText(std::string_view text);
    /// Reads the header and the data rows: empty when every row was read, otherwise what is
    /// wrong (the rows read before the fault stay).
    virtual std::string LoadRows(CsvReader& reader);
    std::vector<std::string> headers_;
    bool isReady_ = false;

private:
    /// Logs why the table could not be read.
    void ReportFault(std::string_view reason) const;
};

}  // namespace tells
