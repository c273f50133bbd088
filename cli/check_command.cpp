// "check FILE": reads a document and prints what it holds.
#include "cli/cli_commands.h"

#include "core/document/text_encoding.h"
#include "core/model/field_texts.h"

namespace {

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
}

int Run(const wxCmdLineParser& parser) {
    LoadedDocument document;
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    const MyAssetTreeModelNode* root = document.tree.GetRootNode();
    // The total is the sum of the asset totals as export shows them, added exactly.
    ExactAmountSum total;
    for (const MyAssetTreeModelNode* category : root->GetChildren()) {
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            total.Add(FormatTotalCost(asset->m_quantity, asset->m_cost_per_item));
        }
    }
    const wxString report =
        wxString::Format("product: %s\nversion: %s\ncategories: %zu\nassets: %zu\ntotal cost: %s\n",
                         document.read.header.product, document.read.header.version,
                         root->GetChildren().size(), document.tree.CountAssets(), total.Total());
    return PrintOut(ToUtf8(report)) ? kExitOk : kExitBadInput;
}

}  // namespace

const CliCommand kCheckCommand = {
    "check",
    "check FILE: read an asset document and print its product, version, number of "
    "categories and assets, and the total cost of all assets",
    Describe, Run};
