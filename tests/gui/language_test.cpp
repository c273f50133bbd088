// The window started in the user's language: under a German, French, Spanish or C locale
// its menus, buttons, pages, headings, status line and the asset form are read back, and
// the C locale shows the English texts as they always were.
#include "editing_support.h"
#include "keyboard_support.h"

#include "gui/app/translations.h"
#include "gui/editing/asset_dialog.h"
#include "gui/report/pdf_report.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

namespace {

struct LanguageCase {
    const char* lang;      // LANG as the desktop sets it
    const char* language;  // the catalogue in use; empty for English
    const char* file_menu;
    const char* open_item;
    const char* clear_log_item;  // the accelerator stays "Ctrl-L"
    const char* add_button;
    const char* assets_page;
    const char* name_heading;
    const char* status_start;  // an empty document's status line
    const char* add_title;
    const char* name_label;
    const char* insured_label;
    const char* cancel_button;  // the toolkit's own catalogue
    const char* pdf_paper;      // the paper of the report as PDF
};

void PrintTo(const LanguageCase& language, std::ostream* out) {
    *out << "LANG=" << language.lang;
}

const LanguageCase kLanguages[] = {
    {"de_DE.UTF-8", "de", "&Datei", "Öffnen...", "Protokoll &leeren\tCtrl-L",
     "Neuen Gegenstand hinzufügen", "Meine Gegenstände", "Name des Gegenstands",
     "0 Gegenstände, Gesamtwert 0", "Neuen Gegenstand hinzufügen", "Name des Gegenstands",
     "Versichert?", "Ab&brechen", "iso_a4"},
    {"fr_FR.UTF-8", "fr", "&Fichier", "Ouvrir...", "&Effacer le journal\tCtrl-L", "Ajouter un bien",
     "Mes biens", "Nom du bien", "0 bien, valeur totale 0", "Ajouter un bien", "Nom du bien",
     "Bien assuré\u00a0?", "&Annuler", "iso_a4"},
    {"es_ES.UTF-8", "es", "&Archivo", "Abrir...", "&Borrar el registro\tCtrl-L", "Añadir un bien",
     "Mis bienes", "Nombre del bien", "0 bienes, valor total 0", "Añadir un bien",
     "Nombre del bien", "¿Está asegurado?", "&Cancelar", "iso_a4"},
    // The texts as they were before there were translations.
    {"C", "", "&File", "Open...", "&Clear log\tCtrl-L", "Add new asset", "My Assets", "Asset Name",
     "0 assets, total value 0", "Add new asset", "Asset Name", "Is item insured?", "&Cancel",
     "na_letter"},
};

// The locale variables a desktop session sets, replaced for the test and put back after.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
        m_messages = std::setlocale(LC_MESSAGES, nullptr);
        m_paper = std::setlocale(LC_PAPER, nullptr);
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
        std::setlocale(LC_MESSAGES, m_messages.c_str());
        std::setlocale(LC_PAPER, m_paper.c_str());
        wxTranslations::Set(nullptr);  // the other tests read the English texts
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::string m_messages;
    std::string m_paper;
};

class StartedInLanguage : public EditingTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The language is chosen as start-up chooses it, before the window is made.
    void SetUp() override {
        m_environment.emplace(GetParam().lang);
        UseUserLanguage();
        EditingTest::SetUp();
    }
    void TearDown() override {
        EditingTest::TearDown();
        m_environment.reset();
    }

    std::optional<LocaleEnvironment> m_environment;
};

bool HasStaticText(wxWindow* window, const wxString& label) {
    for (wxWindow* child : window->GetChildren()) {
        if ((dynamic_cast<wxStaticText*>(child) && child->GetLabel() == label) ||
            HasStaticText(child, label)) {
            return true;
        }
    }
    return false;
}

// The labels, buttons and boxes of a window, which the longer words of a translation must
// not cut short.
void CollectLabelled(wxWindow* window, std::vector<wxControl*>& labelled) {
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child)) {
            labelled.push_back(static_cast<wxControl*>(child));
        }
        CollectLabelled(child, labelled);
    }
}

void ExpectLabelsWhole(wxWindow* window) {
    std::vector<wxControl*> labelled;
    CollectLabelled(window, labelled);
    for (wxControl* control : labelled) {
        if (control->IsShownOnScreen() && !control->GetLabelText().empty()) {
            ExpectShownWhole(control, control->GetLabelText());
        }
    }
}

TEST_P(StartedInLanguage, MenusButtonsPagesHeadingsStatusAndTheAssetFormAreInIt) {
    const LanguageCase& expected = GetParam();
    EXPECT_EQ(expected.language, LanguageInUse());
    EXPECT_EQ(expected.pdf_paper, LocalePaper().name);

    wxMenuBar* menus = frame->GetMenuBar();
    EXPECT_EQ(wxString::FromUTF8(expected.file_menu), menus->GetMenuLabel(0));
    EXPECT_EQ(wxString::FromUTF8(expected.open_item), menus->GetLabel(ID_FILE_OPEN));
    EXPECT_EQ(wxString::FromUTF8(expected.clear_log_item),
              menus->FindItem(ID_CLEAR_LOG)->GetItemLabel());
    EXPECT_EQ(wxString::FromUTF8(expected.add_button), frame->FindWindow(ID_ADD_ASSET)->GetLabel());
    EXPECT_EQ(wxString::FromUTF8(expected.assets_page), frame->Pages()->GetPageText(0));
    EXPECT_EQ(wxString::FromUTF8(expected.name_heading),
              frame->TreeView()->GetColumn(0)->GetTitle());
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText().StartsWith(
        wxString::FromUTF8(expected.status_start)))
        << frame->GetStatusBar()->GetStatusText();

    ExpectLabelsWhole(frame);

    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([&](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      EXPECT_EQ(wxString::FromUTF8(expected.add_title), d.GetTitle());
                      EXPECT_TRUE(HasStaticText(&d, wxString::FromUTF8(expected.name_label)))
                          << expected.name_label;
                      EXPECT_TRUE(HasStaticText(&d, wxString::FromUTF8(expected.insured_label)))
                          << expected.insured_label;
                      EXPECT_EQ(wxString::FromUTF8(expected.cancel_button),
                                d.FindWindow(wxID_CANCEL)->GetLabel());
                      ExpectLabelsWhole(&d);
                      return CancelDialog(d);
                  }));
}

INSTANTIATE_TEST_SUITE_P(Languages, StartedInLanguage, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             const std::string lang = info.param.lang;
                             return lang == "C" ? std::string("C") : lang.substr(0, 2);
                         });

}  // namespace
