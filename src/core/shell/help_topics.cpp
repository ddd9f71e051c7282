/*
 * Maps help topic numbers to page titles and to the window names whose Help opens them, and turns
 * a number, a window name or a report tab caption into the topic or page to show. Every lookup
 * scans the fixed table `kTopics` in table order, and any number or window without a page falls
 * back to the contents topic 1000. The message functions build the Dutch texts shown when the
 * compiled help is missing, cannot be opened, or its viewer program cannot be started. All of them
 * use "\r\n" line breaks.
 */
#include "shell/help_topics.h"

#include <array>

namespace odavo {

namespace {

// Topic numbers the program fixes: 1000 contents, 9998 support, 9990
// templates, 4500 export, 8000 settings removal, 4006 zero entry, 5011-5016
// the report tabs. The rest are the windows' own numbers, grouped by area.
constexpr std::array kTopics{
    HelpTopic{1000, "Inhoud", ""},
    HelpTopic{1010, "Aan de slag: uw eerste voertuig", ""},
    HelpTopic{1020, "Een tankbeurt invoeren", ""},
    HelpTopic{1030, "Een maand ritten bijhouden", ""},
    HelpTopic{1040, "De rittenstaat voor de Belastingdienst", ""},
    HelpTopic{1050, "Een back-up maken en terugzetten", ""},
    HelpTopic{1100, "Het hoofdvenster, menu's en werkbalk", "frmOdavoLiteXP"},
    HelpTopic{1110, "Meldingen en het foutenlogboek", "frmMessage"},
    HelpTopic{3100, "Brandstofkosten invoeren", "frmInvoerenTanken"},
    HelpTopic{3200, "Afwijkend verbruik", "frmVerbruikWarning"},
    HelpTopic{3300, "Onderhoudkosten en overige kosten invoeren",
              "frmInvoerenOnderhoudsKosten frmInvoerenGespecificeerdeKosten"},
    HelpTopic{3400, "Periodegerelateerde kosten invoeren", "frmInvoerenPeriodiekeKosten"},
    HelpTopic{3500, "Rentekosten invoeren", "frmInvoerenRenteKosten"},
    HelpTopic{3600, "Afschrijving en boekwaarden", "frmBoekwaarden frmAddBoekwaarde"},
    HelpTopic{4006, "Een nulboeking invoeren", ""},
    HelpTopic{4100, "Kilometerspecificatie (ritten) invoeren", "frmKilometerSpecificatie frmModifyKmSpecRecords"},
    HelpTopic{4200, "Plaatsen, routes, adressen en ritmacro's", "frmMacroList"},
    HelpTopic{4300, "Kosten en inkomsten per kilometer", "frmKmSpecCosts frmPKmsInfo"},
    HelpTopic{4500, "Exporteren voor import elders", "frmExportOptions frmExportDataForImport frmExportCsv"},
    HelpTopic{5001, "Een periode selecteren", "SelectPeriode"},
    HelpTopic{5011, "Rapport: brandstof", "frmReportServer"},
    HelpTopic{5012, "Rapport: onderhoud", ""},
    HelpTopic{5013, "Rapport: diversen", ""},
    HelpTopic{5014, "Rapport: periodiek", ""},
    HelpTopic{5015, "Rapport: kilometerspecificatie en rittenstaat", ""},
    HelpTopic{5016, "Rapport: totalen", ""},
    HelpTopic{5600, "Afdrukken en opslaan als tekst", "frmPrintDialog"},
    HelpTopic{5700, "Voertuiginformatie afdrukken", "frmPrintWhichInfo"},
    HelpTopic{5800, "Jaaroverzicht fiscaal", "frmJaaroverzicht"},
    HelpTopic{6200, "Grafieken", "frmGrafiek frmGraphs frmLegend"},
    HelpTopic{7100, "Beheer van voertuigen", "Beheer frmCarRemovalFailure"},
    HelpTopic{7200, "Een nieuw voertuig en de gegevensmap", "NieuweAuto frmCarFolderScope DirDialog"},
    HelpTopic{7300, "Voertuiggegevens en instellingen", "frmCarSettings"},
    HelpTopic{8000, "Instellingen verwijderen", "frmSelectRemovalOptions"},
    HelpTopic{8100, "Herinneringen", "frmCarWarning frmAddWarning frmReminderWarning"},
    HelpTopic{9100, "Back-up en herstellen", "frmBackup frmBackupStatus"},
    HelpTopic{9200, "Euro-conversie en eurocalculator", "frmEuroCalc"},
    HelpTopic{9300, "Opties", "frmOpties"},
    HelpTopic{9500, "Odavo op internet, updates en Over Odavo", "OverOdavo2"},
    HelpTopic{9990, "Sjablonen", ""},
    HelpTopic{9998, "Ondersteuning", ""},
};

// True when `name` is one of the blank-separated words of `windows`, compared exactly and with
// case. For example, "frmBoekwaarden frmAddBoekwaarde" with "frmAddBoekwaarde" fails on the first
// word, drops 15 characters, then matches the remainder. An empty `windows` gives false without
// entering the loop.
bool ListsWindow(std::string_view windows, std::string_view name)
{
    while (!windows.empty()) {
        const std::size_t blank = windows.find(' ');
        if (windows.substr(0, blank) == name)
            return true;
        // The last word has just been compared; without this break, `remove_prefix(npos + 1)`
        // wraps to `remove_prefix(0)` and the loop never ends.
        if (blank == std::string_view::npos)
            break;
        windows.remove_prefix(blank + 1);
    }
    return false;
}

}  // namespace

std::span<const HelpTopic> HelpTopics()
{
    return kTopics;
}

// Returns a pointer into the static table, so it stays valid for the whole run; nullptr when no
// topic has that number.
const HelpTopic* FindHelpTopic(int number)
{
    for (const HelpTopic& topic : kTopics)
        if (topic.number == number)
            return &topic;
    return nullptr;
}

std::string HelpPageFile(int number)
{
    // An unknown number falls back to the contents, e.g. 1234 gives "t1000.html", while 4006 gives
    // "t4006.html".
    const int shown = FindHelpTopic(number) ? number : kHelpContentsTopic;
    return "t" + std::to_string(shown) + ".html";
}

int HelpTopicForWindow(std::string_view windowName)
{
    // An empty name goes straight to the contents; otherwise the first topic in table order that
    // lists the name wins.
    if (!windowName.empty())
        for (const HelpTopic& topic : kTopics)
            if (ListsWindow(topic.windows, windowName))
                return topic.number;
    return kHelpContentsTopic;
}

int ReportTabHelpTopic(std::string_view tabCaption)
{
    // A caption's position gives its topic as 5011 + index, so "Km-spec." (index 4) gives 5015.
    // Matching is exact and case-sensitive, and an unmatched caption gives 5011, the Brandstof
    // tab.
    constexpr std::string_view kTabs[] = {"Brandstof", "Onderhoud", "Diversen", "Periodiek", "Km-spec.", "Totalen"};
    for (std::size_t i = 0; i < std::size(kTabs); ++i)
        if (kTabs[i] == tabCaption)
            return 5011 + static_cast<int>(i);
    return 5011;
}

// `lookedFor` is inserted as given, so an empty path leaves an empty line after the first
// sentence.
std::string MissingHelpMessage(const std::string& lookedFor, const std::string& programFolder)
{
    return std::string("Het hulpbestand ") + kHelpFileName + " is niet gevonden:\r\n" + lookedFor +
           "\r\n\r\nOplossingen:\r\n"
           "-Indien het bestand op de vaste schijf staat, verplaats het naar de map: " +
           programFolder +
           "\r\n-Indien het bestand niet op de vaste schijf staat dient u Odavo opnieuw te installeren.";
}

// The package name appears twice: once as the thing to install and once in the example install
// command.
std::string HelpDatabaseDriverMissingMessage(const std::string& helpFile)
{
    return std::string("Het hulpbestand ") + kHelpFileName + " is gevonden, maar kan niet worden geopend:\r\n" +
           helpFile +
           "\r\n\r\nDe hulp heeft het SQLite-stuurprogramma van Qt nodig, en dat is niet "
           "geïnstalleerd.\r\n\r\nOplossing:\r\n-Installeer het pakket " +
           kHelpDatabaseDriverPackage + " (bijvoorbeeld met: sudo apt install " + kHelpDatabaseDriverPackage +
           ") en open de hulp opnieuw.";
}

// `reason` is placed on its own line below the file path, unaltered.
std::string HelpCannotOpenMessage(const std::string& helpFile, const std::string& reason)
{
    return std::string("Het hulpbestand ") + kHelpFileName + " kan niet worden geopend:\r\n" + helpFile +
           "\r\n" + reason +
           "\r\n\r\nOplossing:\r\n-Installeer Odavo opnieuw, zodat het hulpbestand wordt vervangen.";
}

// `program` is the path that failed to start, shown below the program name.
std::string HelpProgramMissingMessage(const std::string& program)
{
    return std::string("De hulp kan niet worden getoond: het programma ") + kHelpProgramName +
           " kon niet worden gestart:\r\n" + program +
           "\r\n\r\nOplossing:\r\n-Installeer Odavo opnieuw.";
}

}  // namespace odavo
