// Loading the translation catalogues: the program's own beside the executable in a build
// tree, in the installed tree, and the toolkit's from the system.
#include "gui/app/translations.h"

#include <clocale>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#ifndef CHATTELBOOK_LOCALE_DIR
#define CHATTELBOOK_LOCALE_DIR "/usr/local/share/locale"
#endif

const char kCatalogName[] = "chattelbook";

namespace {

void AddCatalogFolders() {
    static bool added = false;
    if (added) {
        return;
    }
    added = true;
    const wxString exe_dir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const wxString folders[] = {
        // The build tree compiles the catalogues into locale/ beside the executable.
        exe_dir + wxFILE_SEP_PATH + "locale",
        // An installed tree moved as a whole keeps share/locale beside bin/.
        exe_dir + wxFILE_SEP_PATH + ".." + wxFILE_SEP_PATH + "share" + wxFILE_SEP_PATH + "locale",
        wxString::FromUTF8(CHATTELBOOK_LOCALE_DIR),
    };
    for (const wxString& folder : folders) {
        wxFileName normalised = wxFileName::DirName(folder);
        normalised.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (normalised.DirExists()) {
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(normalised.GetPath());
        }
    }
}

}  // namespace

void UseUserLanguage() {
    // The GTK dialogs (files, printing) translate their own texts through the C library,
    // which reads the messages' locale only once it is set. Numbers and dates keep the C
    // locale: amounts and dates are read and written the same way in every language.
    std::setlocale(LC_MESSAGES, "");
    // The PDF report is laid out on the locale's paper (A4, or Letter where that is usual).
    std::setlocale(LC_PAPER, "");
    // A second guard, should anything take up the whole locale: amounts are shown and written
    // with a point, so a conversion that reads the locale must not write "1299,99".
    std::setlocale(LC_NUMERIC, "C");
    AddCatalogFolders();
    auto* translations = new wxTranslations();
    wxTranslations::Set(translations);  // owns it, and drops the one set before
    translations->SetLanguage(wxLANGUAGE_DEFAULT);
    translations->AddStdCatalog();
    // The texts in the sources are English: an English user needs no catalogue.
    translations->AddCatalog(kCatalogName, wxLANGUAGE_ENGLISH_US);
}

wxString LanguageInUse() {
    wxTranslations* translations = wxTranslations::Get();
    if (!translations || !translations->IsLoaded(kCatalogName)) {
        return wxString();
    }
    return translations->GetBestTranslation(kCatalogName, wxLANGUAGE_ENGLISH_US);
}
