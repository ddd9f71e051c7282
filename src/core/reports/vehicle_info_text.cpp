/*
 * Builds the vehicle information printout as sections of text lines and writes it to a file.
 * ComposeVehicleInfoText first refuses a notes file that resolves to the output file. It then adds
 * a data section of labelled fields and a notes section, taken either from the form's notes text
 * or from a notes file read as Windows-1252 and converted to UTF-8; NotesLines wraps both kinds of
 * notes. WriteVehicleInfoFile composes with the fixed file layout, joins the sections and replaces
 * the file as a whole. Each refusal or failure is reported in a message box before false is
 * returned.
 */
#include "reports/vehicle_info_text.h"

#include "foundation/atomic_file.h"
#include "foundation/cp1252.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "store/active_vehicle.h"

#include <system_error>

namespace odavo {
namespace {

namespace fs = std::filesystem;

// Every notes-file message opens with the same sentence and the name as the user entered it;
// `tail` finishes the sentence.
std::string NotesFileMessage(const std::string& name, const char* tail)
{
    return "Het door u opgegeven bestand met notities: " + name + tail;
}

// Whether two names lead to the same file (links and relative parts resolved).
bool SameFile(const fs::path& a, const fs::path& b)
{
    // `equivalent` only succeeds when both files exist. Otherwise both paths are made absolute and
    // canonical as far as they exist and then compared, so an output file not yet created still
    // matches a notes name that leads to it. An empty resolved path never matches.
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path rb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ra.empty() && ra == rb;
}

bool Blank(const std::string& text)
{
    // Only spaces count as blank, so a name made of tabs is not blank.
    return TrimmedView(text, " ").empty();
}

}  // namespace

std::vector<std::string> NotesLines(std::string_view text, int width)
{
    std::vector<std::string> lines;
    // A width of zero or below still breaks after every character, so every character still ends
    // up in some line.
    const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : 1;
    std::string line;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            characters = 0;
            // A CR LF pair is one line break; anything else after a break is text.
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        std::size_t next = i + 1;
        // A character is a lead byte plus its UTF-8 continuation bytes (10xxxxxx), so a multibyte
        // character counts once toward `limit` and is never split across lines; for example 'é'
        // stored as C3 A9 adds one.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        line.append(text.substr(i, next - i));
        i = next;
        // A full line is ended at once, so "ab\n" at width 2 gives "ab" and then an empty line for
        // the break.
        if (++characters == limit) {
            lines.push_back(std::move(line));
            line.clear();
            characters = 0;
        }
    }
    // Only a non-empty remainder is kept, so "ab\n" at width 5 gives just "ab", with no empty last
    // line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

TextLayout VehicleInfoPrinterLayout(bool landscape)
{
    return ResolveTextLayout(false, landscape, 130);
}

VehicleInfoText ComposeVehicleInfoText(const VehicleInfoSource& source, VehicleInfoSelection selection,
                                       const TextLayout& layout, bool toFile, const fs::path& outputPath)
{
    VehicleInfoText result;
    const std::string m = Sp(layout.margin);
    const int W = layout.width;
    const VehicleSettingsForm& f = source.form;
    // Notes leaves out the data section, VehicleData leaves out the notes section, and Both keeps
    // the two.
    const bool data = selection != VehicleInfoSelection::Notes;
    const bool notes = selection != VehicleInfoSelection::VehicleData;

    // The notes file is checked first: the printout writes nothing when it is the output itself.
    const fs::path notesFile = f.notesFile;
    // Only a file printout with notes from a file that has a non-blank name can hit this. The
    // check comes before anything is composed, so a refusal returns with `sections` empty.
    if (notes && f.notesFromFile && toFile && !Blank(f.notesFile) && SameFile(notesFile, outputPath)) {
        ShowMessage(NotesFileMessage(f.notesFile, " is gelijk aan het bestand waar naartoe afgedrukt moet worden. "
                                                  "Het afdrukken is geannuleerd."),
                    kButtonsOk, kIconInformation);
        result.ok = false;
        return result;
    }

    if (data) {
        std::vector<std::string> s;
        const auto field = [&](const char* label, const std::string& value) { s.push_back(m + label + value); };
        const auto withUnit = [&](const char* label, const std::string& value, const char* unit) {
            // The unit follows only a non-blank value, so an empty mass prints the label alone
            // rather than " kg".
            s.push_back(m + label + (Blank(value) ? std::string() : value + unit));
        };
        const FuelLabels fuel = FuelLabelsFor(f.fuel);
        s.push_back({});
        s.push_back(TitleLine(layout, "Voertuig informatie"));
        s.push_back(m + std::string(static_cast<std::size_t>(W), '_'));
        s.push_back({});
        field("Voertuig naam               : ", CapitalizeFirst(source.vehicleName));
        field("Voertuig omschrijving       : ", f.description);
        field("Eigenaar                    : ", f.owner);
        field("Meest regelmatige bestuurder: ", f.commonDriver);
        s.push_back({});
        field("Kenteken                    : ", f.licencePlate);
        field("Merk                        : ", f.brand);
        field("Identificatienummer         : ", f.idNumber);
        field("Plaats identificatienummer  : ", f.idNumberPos);
        field("Meldcode                    : ", ReportCode(f.idNumber));
        s.push_back({});
        field("Handelsbenaming (type)      : ", f.type);
        field("Aantal deuren               : ", f.doors);
        field("Kleur                       : ", f.color);
        withUnit("Massa ledig voertuig        : ", f.emptyMass, " kg");
        field("Bruto BPM                   : ", f.bpm);
        field("Aantal wielen               : ", f.wheels);
        field("Brandstof                   : ", fuel.fuel);
        field("Gasinstallatie              : ", fuel.lpg);
        field("Aantal cil.                 : ", f.cylinders);
        withUnit("Wielbasis                   : ", f.wheelbase, " cm");
        s.push_back({});
        field("Datum eerste toelating      : ", f.carReleaseDate);
        field("Datum eerste afgifte        : ", f.infoReleaseDate);
        result.sections.push_back(std::move(s));
    }

    if (notes) {
        std::vector<std::string> s;
        s.push_back({});
        if (selection == VehicleInfoSelection::Both) {
            // With both sections, the notes heading is a plain margin line after three extra blank
            // lines instead of the TitleLine used when the notes are printed alone.
            s.insert(s.end(), 3, std::string());
            s.push_back(m + "Voertuig notities");
        } else {
            s.push_back(TitleLine(layout, "Voertuig notities"));
        }
        s.push_back(m + std::string(static_cast<std::size_t>(W), '_'));
        s.push_back({});
        // For printer output, an unusable notes file drops the whole section. For file output, the
        // heading stays and the file name and reason are added. Because it moves `s`, each branch
        // calls it at most once.
        const auto unprinted = [&](const char* why) {
            if (!toFile)
                return;  // nothing of this section goes to the printer
            s.push_back(m + "Bestand: " + f.notesFile);
            s.push_back(m + why);
            result.sections.push_back(std::move(s));
        };
        if (!f.notesFromFile) {
            // Typed notes wrap one character short of the width, while notes from a file wrap at
            // the full width.
            for (const std::string& line : NotesLines(f.notesText, W - 1))
                s.push_back(m + line);
            result.sections.push_back(std::move(s));
        } else if (std::error_code ec; Blank(f.notesFile) || !fs::is_regular_file(notesFile, ec)) {
            ShowMessage(NotesFileMessage(f.notesFile, " is niet gevonden en wordt niet afgedrukt."), kButtonsOk,
                        kIconInformation);
            unprinted(" is niet gevonden.");
        } else {
            const std::optional<std::string> bytes = ReadFileBytes(notesFile);
            // A failed read counts as unprintable and gets the same message as bad bytes.
            bool printable = bytes.has_value();
            for (std::size_t i = 0; printable && i < bytes->size(); ++i) {
                const unsigned char c = static_cast<unsigned char>((*bytes)[i]);
                // Bytes below 32 other than CR and LF reject the file, so a tab rejects it. Bytes
                // 128 and above pass, since they are converted from Windows-1252 below.
                printable = c == '\r' || c == '\n' || c >= 32;
            }
            if (!printable) {
                ShowMessage(NotesFileMessage(f.notesFile, " bevat tekens die niet afgedrukt kunnen worden.\r\n"
                                                          "Het bestand wordt daarom niet afgedrukt."),
                            kButtonsOk, kIconInformation);
                unprinted(" kan niet worden afgedrukt.");
            } else {
                for (const std::string& line : NotesLines(Cp1252ToUtf8(*bytes), W))
                    s.push_back(m + line);
                result.sections.push_back(std::move(s));
            }
        }
    }
    return result;
}

bool WriteVehicleInfoFile(const fs::path& path, const VehicleInfoSource& source, VehicleInfoSelection selection)
{
    std::error_code ec;
    // An existing path that is a folder or other non-regular file is refused before composing,
    // with the same message as a failed write.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        ShowMessage(OverwriteMessage(path.string()), kButtonsOk, kIconInformation);
        return false;
    }
    // Always uses the fixed file layout, with toFile true, so the notes-file check against `path`
    // runs.
    const VehicleInfoText text = ComposeVehicleInfoText(source, selection, kVehicleInfoFileLayout, true, path);
    if (!text.ok)
        return false;
    std::vector<std::string> lines;
    for (const auto& section : text.sections)
        lines.insert(lines.end(), section.begin(), section.end());
    int errorNumber = 0;
    // Whatever error number comes back, the user gets the same overwrite message.
    if (!ReplaceTextFile(path.string(), lines, errorNumber)) {
        ShowMessage(OverwriteMessage(path.string()), kButtonsOk, kIconInformation);
        return false;
    }
    return true;
}

}  // namespace odavo
