// Expectations for the modal dialogs the program shows, answered through the toolkit's
// test hooks (wx/testing.h): message boxes checked by text, caption and style.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

// A message box with exactly this text, caption and buttons (and icon, when one is
// given), answered with `answer` (wxOK, wxYES, wxNO or a button id).
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(wxString message, wxString caption, long style, int answer = wxOK)
        : m_message(std::move(message)),
          m_caption(std::move(caption)),
          m_style(style),
          m_answer(answer == wxYES  ? wxID_YES
                   : answer == wxNO ? wxID_NO
                   : answer == wxOK ? wxID_OK
                                    : answer) {
        m_description = "message box \"" + m_message + "\"";
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(m_message, dialog->GetMessage());
        EXPECT_EQ(m_caption, dialog->GetCaption());
        const long style = dialog->GetMessageDialogStyle();
        constexpr long kButtons = wxOK | wxYES_NO | wxCANCEL;
        // A box given no buttons gets an OK button.
        const long buttons = (m_style & kButtons) ? (m_style & kButtons) : wxOK;
        EXPECT_EQ(buttons, style & kButtons) << m_message;
        EXPECT_EQ(m_style & wxCENTRE, style & wxCENTRE) << m_message;
        if (m_style & wxICON_MASK) {
            EXPECT_EQ(m_style & wxICON_MASK, style & wxICON_MASK) << m_message;
        }
        return m_answer;
    }

private:
    wxString m_message;
    wxString m_caption;
    long m_style;
    int m_answer;
};

// A box with one OK button, by default the common "Message" box.
inline ExpectMessage ExpectNotice(const wxString& message, const wxString& caption = "Message") {
    return ExpectMessage(message, caption, wxOK | wxCENTRE);
}

// A dialog of type D; `act` fills it in as the user would and returns what ShowModal
// returns.
template <class D>
class ExpectDialog : public wxExpectModalBase<D, ExpectDialog<D>> {
public:
    explicit ExpectDialog(std::function<int(D&)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(D* dialog) const override { return m_act(*dialog); }

private:
    std::function<int(D&)> m_act;
};
