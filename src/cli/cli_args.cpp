/*
 * Shared helpers for the command-line subcommands: one parses a DD-MM-YYYY date, one accepts a
 * path only if it names a vehicle folder with its ini file, and one reports a usage error with
 * exit status 2.
 */
#include "cli_args.h"

#include "store/vehicle_config.h"

#include <iostream>
#include <system_error>

namespace odavo::cli {

std::optional<DateRecord> ParseDashedDate(const std::string& text)
{
    // Only the exact form DD-MM-YYYY is accepted; for example, "1-1-2024" fails the length check.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
    for (int f = 0; f < 3; ++f)
        for (std::size_t i = 0; i < lengths[f]; ++i) {
            const char c = text[starts[f] + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    const int day = fields[0], month = fields[1], year = fields[2];
    // Years are limited to 1980 to 2079, and the day must not exceed DaysInMonth for that month
    // and year.
    if (year < 1980 || year > 2079 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
        return std::nullopt;
    return DateRecord{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)};
}

std::optional<std::filesystem::path> VehicleFolderArgument(const std::string& text)
{
    const std::filesystem::path folder = std::filesystem::path(text).lexically_normal();
    // A trailing slash leaves an empty file name after normalizing, so the parent is used instead;
    // "cars/Golf/" becomes "cars/Golf".
    const std::filesystem::path clean = folder.has_filename() ? folder : folder.parent_path();
    std::error_code ec;
    // The folder counts as a vehicle folder only if VehicleIniPath, built from its parent and its
    // own name, exists.
    if (!std::filesystem::is_directory(clean, ec) || !clean.has_filename() ||
        !std::filesystem::exists(VehicleIniPath(clean.parent_path(), clean.filename().string()), ec))
        return std::nullopt;
    return clean;
}

int RefuseArguments(std::string_view prefix, std::string_view problem, std::string_view usage)
{
    std::cerr << prefix << problem << "\n";
    if (!usage.empty())
        std::cerr << prefix << usage << "\n";
    // Status 2 marks a usage error for every subcommand.
    return 2;
}

}  // namespace odavo::cli
