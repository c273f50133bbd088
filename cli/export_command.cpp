// "export FILE [--format json|csv]": the document as JSON or CSV on standard output.
#include "cli/cli_commands.h"

#include <nlohmann/json.hpp>

#include "cli/csv.h"
#include "document/text_encoding.h"
#include "model/field_texts.h"

namespace {

const char kFormatOption[] = "format";
const char kJsonFormat[] = "json";
const char kCsvFormat[] = "csv";
constexpr int kJsonIndent = 2;

std::string JsonText(const LoadedDocument& document) {
    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (const MyAssetTreeModelNode* category : document.model->GetRootNode()->GetChildren()) {
        nlohmann::ordered_json assets = nlohmann::ordered_json::array();
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            nlohmann::ordered_json object;
            for (int field = 0; field < kAssetFieldCount; ++field) {
                object[kFieldKeys[field]] = ToUtf8(asset->Field(field));
            }
            object[kTotalCostKey] =
                ToUtf8(FormatTotalCost(asset->m_quantity, asset->m_cost_per_item));
            assets.push_back(std::move(object));
        }
        categories.push_back({{"name", ToUtf8(category->m_asset_name)}, {"assets", assets}});
    }
    nlohmann::ordered_json root;
    root["product"] = ToUtf8(document.read.product);
    root["version"] = ToUtf8(document.read.version);
    root["categories"] = std::move(categories);
    return root.dump(kJsonIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

std::string CsvText(const LoadedDocument& document) {
    std::vector<std::string> header = {kCategoryKey};
    header.insert(header.end(), kFieldKeys, kFieldKeys + kAssetFieldCount);
    header.push_back(kTotalCostKey);
    std::string text = CsvRow(header);
    for (const MyAssetTreeModelNode* category : document.model->GetRootNode()->GetChildren()) {
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            std::vector<std::string> row = {ToUtf8(category->m_asset_name)};
            for (int field = 0; field < kAssetFieldCount; ++field) {
                row.push_back(ToUtf8(asset->Field(field)));
            }
            row.push_back(ToUtf8(FormatTotalCost(asset->m_quantity, asset->m_cost_per_item)));
            text += CsvRow(row);
        }
    }
    return text;
}

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
    parser.AddOption("f", kFormatOption, "output format: json (default) or csv");
}

int Run(const wxCmdLineParser& parser) {
    wxString format = kJsonFormat;
    parser.Found(kFormatOption, &format);
    if (format != kJsonFormat && format != kCsvFormat) {
        PrintError("unknown format \"" + format + "\": use json or csv");
        return kExitUsage;
    }
    LoadedDocument document;
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    const std::string text = format == kJsonFormat ? JsonText(document) : CsvText(document);
    if (!PrintOut(text)) {
        PrintError("could not write to standard output");
        return kExitBadInput;
    }
    return kExitOk;
}

}  // namespace

const CliCommand kExportCommand = {
    "export",
    "export FILE [--format json|csv]: write the document to standard output as JSON "
    "(default) or CSV, UTF-8",
    Describe, Run};
