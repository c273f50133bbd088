// The date field of the asset dialog: "dd/mm/yyyy" typed or picked from a calendar, the
// same under every locale, and a stored text it cannot show kept until the user changes it.
#include "gui/editing/dialogs.h"

#include "core/model/field_texts.h"

#include <algorithm>

#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/textctrl.h>

namespace {

// What the field must be able to show whole, besides its drop-down button.
const char kWidestDateText[] = "00/00/0000";
// The text entry's own padding and frame on both sides (GTK themes use up to about 20).
constexpr int kTextMargin = 24;

}  // namespace

// The calendar that drops down from the field. It starts at the date the field shows (or
// the field's starting date when its text is no date) and hands a date back only when the
// user picked one, so opening and closing it changes nothing.
class DateField::CalendarPopup : public wxCalendarCtrl, public wxComboPopup {
public:
    explicit CalendarPopup(DateField& field) : m_field(field) {}

    bool Create(wxWindow* parent) override {
        if (!wxCalendarCtrl::Create(parent, wxID_ANY, m_field.CalendarStart(), wxDefaultPosition,
                                    wxDefaultSize, wxCAL_SHOW_HOLIDAYS | wxBORDER_SIMPLE)) {
            return false;
        }
        Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent&) { m_picked = true; });
        Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) {
            m_picked = true;
            Dismiss();
        });
        return true;
    }
    wxWindow* GetControl() override { return this; }

    void SetStringValue(const wxString& text) override {
        m_text = text;
        m_picked = false;
        SetDateRange(m_field.m_lowest, m_field.m_highest);
        const wxDateTime typed = ReadTypedDate(text);
        SetDate(typed.IsValid() ? typed : m_field.CalendarStart());
        m_picked = false;  // setting the date above is no pick
    }
    wxString GetStringValue() const override {
        return m_picked ? FormatDateText(GetDate()) : m_text;
    }
    wxSize GetAdjustedSize(int min_width, int, int) override {
        const wxSize best = GetBestSize();
        return wxSize(std::max(min_width, best.x), best.y);
    }

private:
    DateField& m_field;
    wxString m_text;
    bool m_picked = false;
};

DateField::DateField(wxWindow* parent, const wxDateTime& date, int width)
    : wxComboCtrl(parent, wxID_ANY, FormatDateText(date), wxDefaultPosition,
                  wxSize(width, wxDefaultCoord)),
      m_start(date.GetDateOnly()) {
    SetPopupControl(new CalendarPopup(*this));
    // Wide enough for a whole date whatever the width asked for.
    // The button's size is known only once the control is laid out; until then it is
    // taken as square, as GTK themes draw it.
    const int button = std::max(GetButtonSize().x, GetBestSize().y);
    const int needed = GetTextExtent(kWidestDateText).x + kTextMargin + button;
    if (GetSize().x < needed) {
        SetMinSize(wxSize(needed, wxDefaultCoord));
        SetSize(wxSize(needed, wxDefaultCoord));
    }
    GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &DateField::OnTextKillFocus, this);
}

void DateField::SetDate(const wxDateTime& date) {
    m_kept_text.reset();
    m_start = date.GetDateOnly();
    SetValue(FormatDateText(date));
}

wxDateTime DateField::GetDate() const {
    return ReadTypedDate(GetValue());
}

void DateField::KeepStoredText(const wxString& stored, const wxDateTime& calendar_start) {
    m_kept_text = stored;
    m_start = calendar_start.GetDateOnly();
    SetValue(stored);
}

bool DateField::ShowsKeptText() const {
    return m_kept_text && GetValue() == *m_kept_text;
}

bool DateField::HoldsAcceptableDate() const {
    if (ShowsKeptText()) {
        return true;
    }
    const wxDateTime date = GetDate();
    return date.IsValid() && !(m_lowest.IsValid() && date.IsEarlierThan(m_lowest)) &&
           !(m_highest.IsValid() && date.IsLaterThan(m_highest));
}

wxString DateField::DateText() const {
    return ShowsKeptText() ? *m_kept_text : FormatDateText(GetDate());
}

void DateField::SetRange(const wxDateTime& lowest, const wxDateTime& highest) {
    m_lowest = lowest.IsValid() ? lowest.GetDateOnly() : wxDateTime();
    m_highest = highest.IsValid() ? highest.GetDateOnly() : wxDateTime();
}

bool DateField::GetRange(wxDateTime* lowest, wxDateTime* highest) const {
    *lowest = m_lowest;
    *highest = m_highest;
    return m_lowest.IsValid() || m_highest.IsValid();
}

wxDateTime DateField::CalendarStart() const {
    wxDateTime start = m_start;
    if (m_lowest.IsValid() && start.IsEarlierThan(m_lowest)) {
        start = m_lowest;
    }
    return start;
}

void DateField::OnTextKillFocus(wxFocusEvent& event) {
    event.Skip();
    // A date typed in a short form is shown in its full form; any other text stays as
    // typed, for OK to point out, and a kept stored text stays as it is.
    if (ShowsKeptText()) {
        return;
    }
    const wxDateTime date = GetDate();
    if (date.IsValid() && GetValue() != FormatDateText(date)) {
        ChangeValue(FormatDateText(date));
    }
}
