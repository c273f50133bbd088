// The category and root totals kept in step with their assets, and the status line.
#include "gui/app/status_line.h"

#include "core/model/mymodels.h"
#include "core/report/inventory_summary.h"

#include <memory>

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

void WriteStatusLine(wxStatusBar& status_bar, const MyAssetTreeModel& model) {
    status_bar.SetStatusText(FormatStatusLine(SummariseInventory(model, wxDateTime::Today())));
}

// Adding many assets in a row (a script, a test, an import) tells of each one: the line is
// written once the changes are over, when the event loop next runs, rather than summed
// up again for every one of them.
class StatusLineNotifier : public wxDataViewModelNotifier {
public:
    StatusLineNotifier(MyAssetTreeModel& model, wxStatusBar* status_bar)
        : m_model(model), m_status_bar(status_bar) {}

    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return Outdated(); }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return Outdated(); }
    bool ItemChanged(const wxDataViewItem&) override { return Outdated(); }
    bool ItemsChanged(const wxDataViewItemArray&) override { return Outdated(); }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return Outdated(); }
    bool Cleared() override { return Outdated(); }
    void Resort() override {}

private:
    bool Outdated() {
        // The model, which owns this notifier, can outlive the frame and its status bar.
        if (*m_pending || !m_status_bar) {
            return true;
        }
        *m_pending = true;
        // The call is the status bar's, dropped if the bar goes first. It keeps the model
        // and the flag alive itself: this notifier goes with the model, maybe before it runs.
        m_model.IncRef();
        m_status_bar->CallAfter([status_bar = m_status_bar.get(),
                                 model = wxObjectDataPtr<MyAssetTreeModel>(&m_model),
                                 pending = m_pending] {
            *pending = false;
            WriteStatusLine(*status_bar, *model);
        });
        return true;
    }

    MyAssetTreeModel& m_model;
    wxWeakRef<wxStatusBar> m_status_bar;
    std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);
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
    model.AddNotifier(new StatusLineNotifier(model, status_bar));
    if (status_bar) {
        WriteStatusLine(*status_bar, model);
    }
}
