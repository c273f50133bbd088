// The document as a spreadsheet workbook: the CSV's table on one sheet, with typed cells. A
// CSV carries no types, so a spreadsheet guesses them and turns the serial number "00123456"
// into 123456 and "1E5" into 100000; here every text is a text cell and stays as it is, and
// only quantities, costs and totals that a spreadsheet holds exactly are numbers.
#include "core/exchange/exchange.h"

#include "core/model/field_texts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <xlsxwriter.h>

namespace {

const char kSheetName[] = "Inventory";
const char kWorkbookName[] = "export.xlsx";
// The CSV's column of a category's number, 1 to 15.
const char kSlotColumn[] = "slot";
// A spreadsheet holds a number to 15 significant digits; a longer one would come back
// rounded, so it stays text.
constexpr size_t kSpreadsheetDigits = 15;
// What a cell may hold, counted in UTF-16 units as spreadsheets count it.
constexpr size_t kMaxCellLength = 32767;
// Columns as wide as their longest line, within reason: a long description wraps in its
// cell instead of pushing the other columns out of sight.
constexpr double kMinColumnWidth = 6;
constexpr double kMaxColumnWidth = 50;
constexpr double kColumnPadding = 2;

// UTF-8: bytes 10xxxxxx continue a character; a lead byte from 0xF0 on starts one beyond
// U+FFFF. U+FFFE and U+FFFF, which XML cannot hold, are EF BF BE and EF BF BF.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr unsigned char kFourByteLead = 0xF0;
const char kNonCharacterStart[] = "\xEF\xBF";
constexpr size_t kNonCharacterLength = 3;
// Below this, a character is a control; XML holds tab and line feed only.
constexpr unsigned char kFirstPrintable = 0x20;

bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & kContinuationMask) != kContinuation;
}

// How the cells of a column are typed.
enum class ColumnKind { kText, kWholeNumber, kDecimalNumber, kTotal };

ColumnKind KindOfColumn(const std::string& name) {
    if (name == kSlotColumn || name == kFieldKeys[kFieldQuantity]) {
        return ColumnKind::kWholeNumber;
    }
    if (name == kFieldKeys[kFieldCostPerItem]) {
        return ColumnKind::kDecimalNumber;
    }
    if (name == kTotalCostKey) {
        return ColumnKind::kTotal;
    }
    return ColumnKind::kText;
}

// The significant digits of a plain number: every digit of its whole part from the first
// that is not 0, and of its fraction up to the last that is not 0 ("0.0012" has 2,
// "1200.50" has 5, "1000000000000000000" has 19).
size_t SignificantDigits(const std::string& plain) {
    const size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    const std::string fraction =
        point == std::string::npos ? std::string() : plain.substr(point + 1);
    const size_t whole_start = whole.find_first_not_of('0');
    const size_t fraction_end = fraction.find_last_not_of('0') + 1;  // 0 when all are 0
    if (whole_start != std::string::npos) {
        return whole.size() - whole_start + fraction_end;
    }
    const size_t fraction_start = fraction.find_first_not_of('0');
    return fraction_start == std::string::npos ? 0 : fraction_end - fraction_start;
}

std::optional<double> ReadNumber(const std::string& text) {
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The number a cell holds, or none when it is to stay text: a quantity or cost that is not
// a plain number as the form takes them, or that has more digits than a spreadsheet keeps.
std::optional<double> CellNumber(ColumnKind kind, const std::string& text) {
    const wxString value = wxString::FromUTF8(text);
    switch (kind) {
        case ColumnKind::kText:
            return std::nullopt;
        case ColumnKind::kWholeNumber:
        case ColumnKind::kDecimalNumber: {
            const bool plain = kind == ColumnKind::kWholeNumber ? IsPlainWholeNumber(value)
                                                                : IsPlainDecimalNumber(value);
            if (!plain || SignificantDigits(text) > kSpreadsheetDigits) {
                return std::nullopt;
            }
            // "5." and ".5" are plain amounts; from_chars wants a digit on both sides.
            std::string digits = text;
            if (digits.front() == '.') {
                digits.insert(0, "0");
            }
            if (digits.back() == '.') {
                digits.pop_back();
            }
            return ReadNumber(digits);
        }
        case ColumnKind::kTotal:
            // Written by FormatTotalCost, with at most 15 significant digits.
            return ReadNumber(text);
    }
    return std::nullopt;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_xHHHH_", the format's escape of the UTF-16 unit HHHH.
std::string EscapeCode(unsigned code) {
    char escape[sizeof "_x0000_"];
    std::snprintf(escape, sizeof escape, "_x%04X_", code);
    return escape;
}

// A text as a cell of the workbook's XML holds it. A spreadsheet reads "_x0041_" as an
// escaped character ("A"), so such a text of the document gets its underscore escaped
// ("_x005F_x0041_"); characters XML cannot hold (controls other than tab and line feed,
// U+FFFE, U+FFFF) are written as such escapes too, and come back as they were.
std::string CellText(const std::string& text) {
    std::string cell;
    cell.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < kFirstPrintable && c != '\t' && c != '\n') {
            cell += EscapeCode(c);
        } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' &&
                   IsHexDigit(text[i + 2]) && IsHexDigit(text[i + 3]) && IsHexDigit(text[i + 4]) &&
                   IsHexDigit(text[i + 5]) && text[i + 6] == '_') {
            cell += EscapeCode('_');
        } else if (text.compare(i, 2, kNonCharacterStart) == 0 && i + 2 < text.size() &&
                   (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            cell += EscapeCode(text[i + 2] == '\xBE' ? 0xFFFE : 0xFFFF);
            i += kNonCharacterLength - 1;
        } else {
            cell += static_cast<char>(c);
        }
    }
    return cell;
}

// Length in UTF-16 units: a character beyond U+FFFF (four UTF-8 bytes) takes two.
size_t SpreadsheetLength(const std::string& text) {
    size_t length = 0;
    for (const char byte : text) {
        if (StartsCharacter(byte)) {
            length += static_cast<unsigned char>(byte) >= kFourByteLead ? 2 : 1;
        }
    }
    return length;
}

// The width of the longest line, in characters.
double LineWidth(const std::string& text) {
    size_t widest = 0;
    size_t current = 0;
    for (const char byte : text) {
        if (byte == '\n') {
            current = 0;
        } else if (StartsCharacter(byte)) {
            widest = std::max(widest, ++current);
        }
    }
    return static_cast<double>(widest);
}

// A folder of its own for the library's files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "chattelbook-xlsx-XXXXXX").string();
        if (!error && mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~ScratchFolder() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

bool ExportXlsx(const AssetTree& tree, const DocumentHeader& header, std::string& bytes,
                wxString& error) {
    bytes.clear();
    const std::vector<std::vector<std::string>> table = ExportTable(tree, header);
    const std::vector<std::string>& names = table.front();
    for (size_t row = 0; row < table.size(); ++row) {
        for (size_t column = 0; column < names.size(); ++column) {
            if (SpreadsheetLength(table[row][column]) > kMaxCellLength) {
                error = wxString::Format(
                    "row %zu, \"%s\": the value is longer than the %zu characters a spreadsheet "
                    "cell holds; export as CSV or JSON to keep it whole",
                    row + 1, names[column], kMaxCellLength);
                return false;
            }
        }
    }

    // The library writes a named file only, so the workbook is made in a folder of its own
    // and its bytes taken from there; the caller writes them where they belong.
    const ScratchFolder scratch;
    if (scratch.Path().empty()) {
        error = "no temporary folder could be made for the workbook";
        return false;
    }
    const std::string workbook_path = (scratch.Path() / kWorkbookName).string();
    std::string scratch_path = scratch.Path().string();
    lxw_workbook_options options{};
    options.tmpdir = scratch_path.data();
    lxw_workbook* workbook = workbook_new_opt(workbook_path.c_str(), &options);
    if (!workbook) {
        error = "the workbook could not be made";
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, kSheetName);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);

    std::vector<ColumnKind> kinds;
    std::vector<double> widths;
    for (const std::string& name : names) {
        kinds.push_back(KindOfColumn(name));
        widths.push_back(std::max(kMinColumnWidth, LineWidth(name)));
    }
    lxw_error written = LXW_NO_ERROR;
    for (size_t row = 0; row < table.size() && written == LXW_NO_ERROR; ++row) {
        for (size_t column = 0; column < names.size() && written == LXW_NO_ERROR; ++column) {
            const std::string& value = table[row][column];
            if (value.empty()) {
                continue;  // a blank cell
            }
            widths[column] = std::max(widths[column], LineWidth(value));
            const auto at_row = static_cast<lxw_row_t>(row);
            const auto at_column = static_cast<lxw_col_t>(column);
            const std::optional<double> number =
                row == 0 ? std::nullopt : CellNumber(kinds[column], value);
            written =
                number ? worksheet_write_number(sheet, at_row, at_column, *number, nullptr)
                       : worksheet_write_string(sheet, at_row, at_column, CellText(value).c_str(),
                                                row == 0 ? bold : nullptr);
            if (written != LXW_NO_ERROR) {
                error = wxString::Format("row %zu, \"%s\": %s", row + 1, names[column],
                                         lxw_strerror(written));
            }
        }
    }
    for (size_t column = 0; column < widths.size(); ++column) {
        const auto at_column = static_cast<lxw_col_t>(column);
        worksheet_set_column(sheet, at_column, at_column,
                             std::min(kMaxColumnWidth, widths[column] + kColumnPadding), nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    // Closing writes the file, and frees the workbook also when a cell was refused.
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR) {
        return false;
    }
    if (closed != LXW_NO_ERROR) {
        error = wxString::Format("the workbook could not be made: %s", lxw_strerror(closed));
        return false;
    }
    std::ifstream in(workbook_path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty()) {
        error = "the workbook made could not be read back";
        bytes.clear();
        return false;
    }
    return true;
}
