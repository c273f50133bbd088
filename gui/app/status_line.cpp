// The category and root totals kept in step with their assets, and the status line.
#include "gui/app/status_line.h"

#include "core/model/mymodels.h"
#include "core/report/inventory_summary.h"

#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

namespace {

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

class StatusLineNotifier : public wxDataViewModelNotifier {
public:
    StatusLineNotifier(const MyAssetTreeModel& model, wxStatusBar* status_bar)
        : m_model(model), m_status_bar(status_bar) {}

    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return Update(); }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return Update(); }
    bool ItemChanged(const wxDataViewItem&) override { return Update(); }
    bool ItemsChanged(const wxDataViewItemArray&) override { return Update(); }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return Update(); }
    bool Cleared() override { return Update(); }
    void Resort() override {}

    bool Update() {
        // The model, which owns this notifier, can outlive the frame and its status bar.
        if (m_status_bar) {
            m_status_bar->SetStatusText(
                FormatStatusLine(SummariseInventory(m_model, wxDateTime::Today())));
        }
        return true;
    }

private:
    const MyAssetTreeModel& m_model;
    wxWeakRef<wxStatusBar> m_status_bar;
};

}  // namespace

wxString FormatStatusLine(const InventorySummary& summary) {
    return wxString::Format(
        L"%lu assets \u00B7 total value %s \u00B7 %lu expired \u00B7 %lu expiring within %ld days",
        static_cast<unsigned long>(summary.assets), summary.total,
        static_cast<unsigned long>(summary.expired_assets),
        static_cast<unsigned long>(summary.expiring_assets), kDefaultExpiringWithinDays);
}

void WatchAssetTree(MyAssetTreeModel& model, wxStatusBar* status_bar) {
    model.AddNotifier(new RowTotalsNotifier);
    auto* status_line = new StatusLineNotifier(model, status_bar);
    model.AddNotifier(status_line);
    status_line->Update();
}
