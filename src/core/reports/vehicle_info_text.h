#pragma once

#include "reports/text_layout.h"
#include "vehicles/vehicle_settings_form.h"

#include <filesystem>
#include <string>
#include <vector>

namespace odavo {

// What the vehicle information printout holds (`optSelect`).
enum class VehicleInfoSelection { VehicleData = 0, Notes = 1, Both = 2 };

// The printout of the open vehicle: its data as the vehicle settings window
// shows them (`form`) and its notes, as text or from the notes file.
struct VehicleInfoSource {
    std::string vehicleName;
    VehicleSettingsForm form;
};

// The sections of the printout, each its own lines; file output writes them
// one after the other, the printer gets one print job per section. `ok`
// false: refused after a message (the notes file is the output file), and
// nothing is to be written.
struct VehicleInfoText {
    bool ok = true;
    std::vector<std::vector<std::string>> sections;
};

// `outputPath` is the file written (empty for printer output); a notes file
// that resolves to it is refused before either file is touched.
VehicleInfoText ComposeVehicleInfoText(const VehicleInfoSource& source, VehicleInfoSelection selection,
                                       const TextLayout& layout, bool toFile,
                                       const std::filesystem::path& outputPath = {});

// The layout of printer output: the margin and width of the orientation
// (widths above 130 fall back to 80). File output always has margin 0 and
// 80 characters per line.
TextLayout VehicleInfoPrinterLayout(bool landscape);
inline constexpr TextLayout kVehicleInfoFileLayout{0, 80};

// Writes the whole printout to `path` (replaced only when complete); false
// after a refusal or a failure, which has been reported.
bool WriteVehicleInfoFile(const std::filesystem::path& path, const VehicleInfoSource& source,
                          VehicleInfoSelection selection);

// Breaks text into printed lines of at most `width` characters: a carriage
// return or a line feed ends a line, and a line feed right after a carriage
// return belongs to it. Text without any character gives no lines.
std::vector<std::string> NotesLines(std::string_view text, int width);

}  // namespace odavo
