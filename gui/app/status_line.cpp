// The category and root totals kept in step with their assets, and the status line.
#include "gui/app/status_line.h"

#include "core/report/inventory_summary.h"
#include "gui/models/asset_tree_model.h"

#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

namespace {

const wchar_t kStatusSeparator[] = L" \u00B7 ";

// A category row shows the sum of its assets and the root the sum of all, so a change
// below them changes what they show: the rows above are told, or the control keeps
// drawing their old totals.
class RowTotalsNotifier : public wxDataViewModelNotifier {
public:
    bool ItemAdded(const wxDataViewItem& parent, const wxDataViewItem&) override {
        RowsFromChanged(parent);
        return true;
    }
    // The deleted item is freed already: only its parent may be looked at.
    bool ItemDeleted(const wxDataViewItem& parent, const wxDataViewItem&) override {
        RowsFromChanged(parent);
        return true;
    }
    bool ItemChanged(const wxDataViewItem& item) override {
        // The rows this notifier itself reports changed are containers: they stop here.
        const MyAssetTreeModelNode* node = NodeOf(item);
        if (node && !node->IsContainer()) {
            RowsFromChanged(wxDataViewItem(node->GetParent()));
        }
        return true;
    }
    bool ValueChanged(const wxDataViewItem& item, unsigned int) override {
        return ItemChanged(item);
    }
    // The control reads every row again after these.
    bool Cleared() override { return true; }
    void Resort() override {}

private:
    // The row and every row above it, up to the root.
    void RowsFromChanged(const wxDataViewItem& row) {
        for (const MyAssetTreeModelNode* node = NodeOf(row); node; node = node->GetParent()) {
            GetOwner()->ItemChanged(wxDataViewItem(const_cast<MyAssetTreeModelNode*>(node)));
        }
    }
};

// What the status bar keeps for its line: the model and the tree whose selection it names,
// and the inventory's part of the line, summed up again only after the model changed.
class StatusLineState : public wxClientData {
public:
    StatusLineState(MyAssetTreeModel& model, wxDataViewCtrl* tree) : m_model(&model), m_tree(tree) {
        m_model->IncRef();  // the pointer adopts a reference: this one is the state's own
    }

    // The selection alone moving does not sum up 800 assets again.
    wxString Line() {
        if (m_stale) {
            m_summary = SummariseInventory(m_model->Tree(), wxDateTime::Today());
            m_stale = false;
        }
        const MyAssetTreeModelNode* selected = nullptr;
        if (m_tree) {
            wxDataViewItemArray selection;
            m_tree->GetSelections(selection);
            selected = selection.empty() ? nullptr : NodeOf(selection[0]);
        }
        const wxString line = FormatStatusLine(m_summary, selected);
        if (!m_model->IsFiltered()) {
            return line;
        }
        return FormatSearchCount(m_model->CountMatchingAssets(), m_model->CountAssets(),
                                 m_model->CountShownAssets()) +
               kStatusSeparator + line;
    }

    wxObjectDataPtr<MyAssetTreeModel> m_model;
    wxWeakRef<wxDataViewCtrl> m_tree;
    InventorySummary m_summary;
    bool m_stale = true;
    bool m_pending = false;  // a rewrite is queued
};

StatusLineState* StateOf(wxStatusBar* status_bar) {
    return status_bar ? dynamic_cast<StatusLineState*>(status_bar->GetClientObject()) : nullptr;
}

// Adding many assets in a row (a script, a test, an import) tells of each one: the line is
// written once the changes are over, when the event loop next runs, rather than summed
// up again for every one of them.
class StatusLineNotifier : public wxDataViewModelNotifier {
public:
    explicit StatusLineNotifier(wxStatusBar* status_bar) : m_status_bar(status_bar) {}

    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return Outdated(); }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return Outdated(); }
    bool ItemChanged(const wxDataViewItem&) override { return Outdated(); }
    bool ItemsChanged(const wxDataViewItemArray&) override { return Outdated(); }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return Outdated(); }
    bool Cleared() override {
        // A new search changes what is shown, not the inventory: the line gets the new
        // count without summing up every asset again.
        const auto* model = static_cast<const MyAssetTreeModel*>(GetOwner());
        return Outdated(!model->IsRefiltering());
    }
    void Resort() override {}

private:
    bool Outdated(bool inventory_changed = true) {
        // The model, which owns this notifier, can outlive the frame and its status bar.
        StatusLineState* state = StateOf(m_status_bar);
        if (!state) {
            return true;
        }
        state->m_stale = state->m_stale || inventory_changed;
        if (state->m_pending) {
            return true;
        }
        state->m_pending = true;
        // The call is the status bar's, dropped if the bar (and with it the state) goes first.
        m_status_bar->CallAfter([status_bar = m_status_bar.get()] {
            if (StatusLineState* queued = StateOf(status_bar)) {
                queued->m_pending = false;
                status_bar->SetStatusText(queued->Line());
            }
        });
        return true;
    }

    wxWeakRef<wxStatusBar> m_status_bar;
};

}  // namespace

wxString FormatSearchCount(size_t matching, size_t total, size_t shown) {
    wxString count =
        wxString::Format(wxPLURAL("%zu of %zu assets matches", "%zu of %zu assets match",
                                  static_cast<unsigned>(matching)),
                         matching, total);
    if (shown != matching) {
        count += wxString::Format(
            wxPLURAL(", %zu shown", ", %zu shown", static_cast<unsigned>(shown)), shown);
    }
    return count;
}

wxString FormatStatusLine(const InventorySummary& summary, const MyAssetTreeModelNode* selected) {
    // The same words as the companion's summary, in the user's language; one text per count,
    // so that each takes its own plural.
    const auto count = [](size_t n) { return static_cast<unsigned>(n); };
    const wxString separator = kStatusSeparator;
    const wxString assets = wxString::Format(
        wxPLURAL("%zu asset, total value %s", "%zu assets, total value %s", count(summary.assets)),
        summary.assets, summary.total);
    const wxString expired =
        wxString::Format(wxPLURAL("%zu asset with expired cover", "%zu assets with expired cover",
                                  count(summary.expired_assets)),
                         summary.expired_assets) +
        " (" +
        wxString::Format(wxPLURAL("%zu cover", "%zu covers", count(summary.expired.size())),
                         summary.expired.size()) +
        ")";
    const size_t days = static_cast<size_t>(summary.within_days);
    const wxString within = wxString::Format(wxPLURAL("%zu day", "%zu days", count(days)), days);
    const wxString expiring =
        wxString::Format(
            wxPLURAL("%zu asset with cover expiring within %s",
                     "%zu assets with cover expiring within %s", count(summary.expiring_assets)),
            summary.expiring_assets, within) +
        " (" +
        wxString::Format(wxPLURAL("%zu cover", "%zu covers", count(summary.expiring.size())),
                         summary.expiring.size()) +
        ")";
    wxString line = assets + separator + expired + separator + expiring;
    const MyAssetTreeModelNode* category =
        selected && !selected->IsContainer() ? selected->GetParent() : selected;
    if (category && category->GetParent()) {
        const CategorySummary shown = SummariseCategory(*category);
        line +=
            separator + wxString::Format(wxPLURAL("%s: %zu asset, total %s",
                                                  "%s: %zu assets, total %s", count(shown.assets)),
                                         shown.name, shown.assets, shown.total);
    }
    return line;
}

void WatchAssetTree(MyAssetTreeModel& model, wxStatusBar* status_bar, wxDataViewCtrl* tree) {
    model.AddNotifier(new RowTotalsNotifier);
    model.AddNotifier(new StatusLineNotifier(status_bar));
    if (status_bar) {
        status_bar->SetClientObject(new StatusLineState(model, tree));  // the bar owns it
        RewriteStatusLine(status_bar);
    }
}

void RewriteStatusLine(wxStatusBar* status_bar) {
    if (StatusLineState* state = StateOf(status_bar)) {
        status_bar->SetStatusText(state->Line());
    }
}
