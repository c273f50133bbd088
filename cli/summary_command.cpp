// "summary FILE [--today YYYY-MM-DD] [--within DAYS] [--format text|json]": what the
// inventory is worth and whose cover has run out or soon will, for a person reading a mail
// from a scheduled job or for a script.
#include "cli/cli_commands.h"
#include "core/exchange/json_text.h"

#include "core/document/text_encoding.h"
#include "core/model/field_texts.h"
#include "core/report/inventory_summary.h"

#include <string>

namespace {

const char kWithinOption[] = "within";
const char kFormatOption[] = "format";
const char kTextFormat[] = "text";
const char kJsonFormat[] = "json";
// Ten years ahead is as far as any cover is worth looking; it also keeps the day
// arithmetic far from any limit.
constexpr long kMaxWithinDays = 3650;

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
    AddTodayOption(parser);
    parser.AddOption("", kWithinOption,
                     wxString::Format("list cover that ends within this many days after today, "
                                      "0 to %ld (default: %ld)",
                                      kMaxWithinDays, kDefaultExpiringWithinDays));
    parser.AddOption("f", kFormatOption, "output format: text (default) or json");
}

// The number of days, or -1 when the text is no whole number from 0 to kMaxWithinDays.
long ParseWithin(const wxString& text) {
    if (!IsPlainWholeNumber(text)) {
        return -1;
    }
    const long days = ReadLeadingLong(text);
    return days <= kMaxWithinDays ? days : -1;
}

const char* CoverName(ExpiryEntry::Cover cover) {
    return cover == ExpiryEntry::Cover::kInsurance ? "insurance" : "warranty";
}

// A name on one line of a mail: line breaks and tabs inside it become spaces.
std::string OneLine(const wxString& text) {
    std::string line = ToUtf8(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return line;
}

std::string TextSummary(const InventorySummary& summary, const wxDateTime& today) {
    // The counts in the status line's words: assets, and the covers among them.
    std::string text = "Inventory summary for " + ToUtf8(today.Format(kTodayFormat)) + "\n";
    text += ToUtf8(AssetsAndValueText(summary)) + "\n";
    text += ToUtf8(ExpiredCoverText(summary)) + "\n";
    text += ToUtf8(ExpiringCoverText(summary)) + "\n";
    if (summary.assets > 0) {
        text += "\nCategories:\n";
        for (CategorySummary category : summary.categories) {
            if (category.assets > 0) {
                category.name = wxString::FromUTF8(OneLine(category.name));
                text += "  " + ToUtf8(CategoryText(category)) + "\n";
            }
        }
    }
    const struct {
        std::string heading;
        const std::vector<ExpiryEntry>& entries;
        const char* verb;
    } lists[] = {
        {"Expired", summary.expired, "expired"},
        {"Expiring within " +
             ToUtf8(CountOf(static_cast<size_t>(summary.within_days), "day", "days")),
         summary.expiring, "expires"},
    };
    for (const auto& list : lists) {
        if (list.entries.empty()) {
            text += "\n" + list.heading + ": none\n";
            continue;
        }
        text += "\n" + list.heading + " (" +
                ToUtf8(CountOf(list.entries.size(), "cover", "covers")) + "):\n";
        for (const ExpiryEntry& entry : list.entries) {
            text += "  " + OneLine(entry.category) + " / " + OneLine(entry.asset) + ": " +
                    CoverName(entry.cover) + " " + list.verb + " " + OneLine(entry.date) + "\n";
        }
    }
    return text;
}

Json EntriesJson(const std::vector<ExpiryEntry>& entries) {
    Json list = Json::array();
    for (const ExpiryEntry& entry : entries) {
        list.push_back({{"category", ToUtf8(entry.category)},
                        {"asset", ToUtf8(entry.asset)},
                        {"cover", CoverName(entry.cover)},
                        {"date", ToUtf8(entry.date)}});
    }
    return list;
}

std::string JsonSummary(const InventorySummary& summary, const wxDateTime& today, long within) {
    Json root;
    root["today"] = ToUtf8(today.Format(kTodayFormat));
    root["within_days"] = within;
    root["assets"] = summary.assets;
    // Totals are exact decimal texts, as the tree shows them: a number would be rounded.
    root["total"] = ToUtf8(summary.total);
    Json categories = Json::array();
    for (const CategorySummary& category : summary.categories) {
        categories.push_back({{"name", ToUtf8(category.name)},
                              {"assets", category.assets},
                              {"total", ToUtf8(category.total)}});
    }
    root["categories"] = categories;
    root["expired"] = EntriesJson(summary.expired);
    root["expiring"] = EntriesJson(summary.expiring);
    // How many assets those covers belong to: one asset may have both run out.
    root["expired_assets"] = summary.expired_assets;
    root["expiring_assets"] = summary.expiring_assets;
    return JsonText(root);
}

int Run(const wxCmdLineParser& parser) {
    wxDateTime today;
    if (!ParseTodayOption(parser, today)) {
        return kExitUsage;
    }
    long within = kDefaultExpiringWithinDays;
    wxString within_text;
    if (parser.Found(kWithinOption, &within_text)) {
        within = ParseWithin(within_text);
        if (within < 0) {
            PrintError(
                wxString::Format("--within takes a whole number of days from 0 to %ld, "
                                 "not \"%s\"",
                                 kMaxWithinDays, within_text));
            return kExitUsage;
        }
    }
    wxString format = kTextFormat;
    parser.Found(kFormatOption, &format);
    if (format != kTextFormat && format != kJsonFormat) {
        PrintError("unknown format \"" + format + "\": use text or json");
        return kExitUsage;
    }
    LoadedDocument document;
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    const InventorySummary summary = SummariseInventory(document.tree, today, within);
    const std::string text =
        format == kJsonFormat ? JsonSummary(summary, today, within) : TextSummary(summary, today);
    return PrintOut(text) ? kExitOk : kExitBadInput;
}

}  // namespace

const CliCommand kSummaryCommand = {
    "summary",
    "summary FILE [--today YYYY-MM-DD] [--within DAYS] [--format text|json]: print the number "
    "and total value of the assets per category and overall, and the insurance and warranty "
    "cover that has expired or expires within DAYS (default 30); exits 0 whether or not any "
    "cover has expired",
    Describe, Run};
