// The date field of the asset dialog: "dd/mm/yyyy" typed or picked from a calendar.
#pragma once

#include <optional>

#include <wx/combo.h>
#include <wx/datetime.h>

// A date typed as "dd/mm/yyyy" or picked from a calendar that drops down. The toolkit's date
// picker on GTK shows and reads the locale's short form (mm/dd/yy in the C locale) and turns
// a text it cannot read into another date; this field reads the same form under every
// locale and leaves a text that is no date as typed, for the dialog to refuse.
class DateField : public wxComboCtrl {
public:
    // The field showing the date; `width` is widened when a whole date would not fit.
    DateField(wxWindow* parent, const wxDateTime& date, int width);

    void SetDate(const wxDateTime& date);
    // The date the text stands for; invalid when it is no "dd/mm/yyyy" date.
    wxDateTime GetDate() const;
    // Shows a stored text the field cannot hold as a date (no date at all, or before the
    // lowest date); it is handed back unchanged until the user changes it. The calendar
    // starts at `calendar_start`.
    void KeepStoredText(const wxString& stored, const wxDateTime& calendar_start);
    // Whether the field still shows the kept stored text.
    bool ShowsKeptText() const;
    // Whether OK may take the field: the kept stored text, or a date within the range.
    bool HoldsAcceptableDate() const;
    // The text the asset stores: the kept stored text, or the date as "dd/mm/yyyy".
    wxString DateText() const;

    // The dates that may be typed or picked; an invalid date means no bound.
    void SetRange(const wxDateTime& lowest, const wxDateTime& highest);
    bool GetRange(wxDateTime* lowest, wxDateTime* highest) const;

private:
    class CalendarPopup;
    wxDateTime CalendarStart() const;
    void OnTextKillFocus(wxFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CalendarPopup* m_calendar = nullptr;  // owned by the control

    wxDateTime m_start;
    wxDateTime m_lowest;
    wxDateTime m_highest;
    std::optional<wxString> m_kept_text;
};
