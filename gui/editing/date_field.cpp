// The date field of the asset dialog: "dd/mm/yyyy" typed or picked from a calendar, the
// same under every locale, and a stored text it cannot show kept until the user changes it.
#include "gui/editing/date_field.h"

#include "core/model/field_texts.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// What the field must be able to show whole, besides its drop-down button.
const char kWidestDateText[] = "00/00/0000";
// The text entry's own padding and frame on both sides (GTK themes use up to about 20).
constexpr int kTextMargin = 24;

}  // namespace

// The calendar that drops down from the field. It starts at the date the field shows (or
// the field's starting date when its text is no date) and hands a date back only when the
// user picked one, so opening and closing it changes nothing.
//
// While it is open it takes every key: it sits in a popup window, which never gets the
// keyboard from the window manager, so the keys still arrive at the field and are handed
// over here. The native calendar would not act on keys handed over that way, and
// Escape would otherwise close the whole form, so the keys are worked out here.
class DateField::CalendarPopup : public wxCalendarCtrl, public wxComboPopup {
public:
    explicit CalendarPopup(DateField& field) : m_field(field) {}

    bool Create(wxWindow* parent) override {
        if (!wxCalendarCtrl::Create(parent, wxID_ANY, m_field.CalendarStart(), wxDefaultPosition,
                                    wxDefaultSize, wxCAL_SHOW_HOLIDAYS | wxBORDER_SIMPLE)) {
            return false;
        }
        Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent&) {
            if (!m_moving) {
                m_picked = true;
            }
        });
        Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) {
            m_picked = true;
            Dismiss();
        });
        // Should the calendar itself have the keyboard, it acts on the keys the same way.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { HandleKey(event); });
        return true;
    }
    wxWindow* GetControl() override { return this; }

    void SetStringValue(const wxString& text) override {
        m_text = text;
        m_picked = false;
        SetDateRange(m_field.m_lowest, m_field.m_highest);
        const wxDateTime typed = ReadTypedDate(text);
        ShowDay(typed.IsValid() ? typed : m_field.CalendarStart());
        m_picked = false;  // setting the date above is no pick
    }
    wxString GetStringValue() const override {
        return m_picked ? FormatDateText(GetDate()) : m_text;
    }
    wxSize GetAdjustedSize(int min_width, int, int) override {
        const wxSize best = GetBestSize();
        return wxSize(std::max(min_width, best.x), best.y);
    }

    // Acts on a key pressed while the calendar is open. Every key stops here: typing does
    // not go on into the field hidden behind the open calendar.
    void HandleKey(const wxKeyEvent& event) {
        const int modifiers = event.GetModifiers();
        const bool plain = modifiers == wxMOD_NONE;
        switch (event.GetKeyCode()) {
            case WXK_ESCAPE:
                Close(false);
                break;
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER:
            case WXK_SPACE:
                Close(true);
                break;
            case WXK_TAB:
                Close(false);
                m_field.Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                                   : wxNavigationKeyEvent::IsForward);
                break;
            case WXK_F4:
                Close(false);
                break;
            case WXK_UP:
            case WXK_NUMPAD_UP:
                if (modifiers == wxMOD_ALT) {
                    Close(false);  // the same keys that opened it close it
                } else if (plain) {
                    MoveBy(wxDateSpan::Week().Neg());
                }
                break;
            case WXK_DOWN:
            case WXK_NUMPAD_DOWN:
                if (modifiers == wxMOD_ALT) {
                    Close(false);
                } else if (plain) {
                    MoveBy(wxDateSpan::Week());
                }
                break;
            case WXK_LEFT:
            case WXK_NUMPAD_LEFT:
                if (plain) {
                    MoveBy(wxDateSpan::Day().Neg());
                }
                break;
            case WXK_RIGHT:
            case WXK_NUMPAD_RIGHT:
                if (plain) {
                    MoveBy(wxDateSpan::Day());
                }
                break;
            case WXK_PAGEUP:
            case WXK_NUMPAD_PAGEUP:
                MoveBy(modifiers == wxMOD_CONTROL ? wxDateSpan::Year().Neg()
                                                  : wxDateSpan::Month().Neg());
                break;
            case WXK_PAGEDOWN:
            case WXK_NUMPAD_PAGEDOWN:
                MoveBy(modifiers == wxMOD_CONTROL ? wxDateSpan::Year() : wxDateSpan::Month());
                break;
            case WXK_HOME:
            case WXK_NUMPAD_HOME:
                MoveTo(wxDateTime(GetDate()).SetDay(1));
                break;
            case WXK_END:
            case WXK_NUMPAD_END:
                MoveTo(wxDateTime(GetDate()).SetToLastMonthDay());
                break;
            default:
                break;
        }
    }

private:
    // Moves the highlighted day, within the field's range; a month or year away from the
    // 31st lands on the month's last day.
    void MoveBy(const wxDateSpan& span) { MoveTo(GetDate().GetDateOnly().Add(span)); }
    void MoveTo(wxDateTime date) {
        if (m_field.m_lowest.IsValid() && date.IsEarlierThan(m_field.m_lowest)) {
            date = m_field.m_lowest;
        }
        if (m_field.m_highest.IsValid() && date.IsLaterThan(m_field.m_highest)) {
            date = m_field.m_highest;
        }
        m_moving = true;  // moving is no pick: only Enter takes the day
        ShowDay(date);
        m_moving = false;
    }
    void ShowDay(const wxDateTime& date) {
        const wxDateTime shown = GetDate();
        if (shown.IsValid() &&
            (shown.GetMonth() != date.GetMonth() || shown.GetYear() != date.GetYear())) {
            // GTK's calendar turns the month before it sets the day, and complains when the
            // day it holds (the 31st) is not in the new month.
            SetDate(wxDateTime(shown).SetDay(1));
        }
        SetDate(date);
    }
    void Close(bool take) {
        m_picked = take;
        Dismiss();
    }

    DateField& m_field;
    wxString m_text;
    bool m_picked = false;
    bool m_moving = false;
};

DateField::DateField(wxWindow* parent, const wxDateTime& date, int width)
    : wxComboCtrl(parent, wxID_ANY, FormatDateText(date), wxDefaultPosition,
                  wxSize(width, wxDefaultCoord)),
      m_start(date.GetDateOnly()) {
    m_calendar = new CalendarPopup(*this);
    SetPopupControl(m_calendar);  // the field owns it from here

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
    // Before the form sees a key: Escape in the open calendar closes the calendar only.
    Bind(wxEVT_CHAR_HOOK, &DateField::OnCharHook, this);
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

void DateField::OnCharHook(wxKeyEvent& event) {
    if (IsPopupShown()) {
        m_calendar->HandleKey(event);
        return;
    }
    // The entry inside keeps Enter to itself; in a form, Enter here confirms the form as it
    // does in every other field.
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE) {
        const auto* window = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow);
        auto* button = window ? wxDynamicCast(window->GetDefaultItem(), wxButton) : nullptr;
        if (button && button->IsEnabled()) {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
            return;
        }
    }
    event.Skip();
}
