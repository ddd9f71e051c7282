/*
 * Turns the demo command's arguments into DemoOptions, checks each value's range and that the
 * options agree with each other, and then hands them to WriteDemoVehicle. On success it prints the
 * folder that was written. Options may come in any order around the one word that names the data
 * folder. Every argument problem and an existing demo vehicle go through RefuseArguments, which
 * gives exit 2. A failed write prints result.error and gives exit 1.
 */
#include "demo_command.h"

#include "demo/demo_vehicle.h"
#include "cli_args.h"
#include "store/vehicle_energy.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <system_error>

namespace odavo::cli {

namespace {

constexpr const char* kDemoPrefix = "odavo-cli demo: ";

// Accepts a number only when from_chars reads the whole text. "12x" fails because ptr stops before
// last, and overflow fails through result_out_of_range. A leading '+' or space also fails. A '-'
// sign is accepted for int and refused for std::uint64_t.
template <typename Number>
std::optional<Number> parseNumber(const std::string& text)
{
    Number value{};
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || ptr != last || text.empty())
        return std::nullopt;
    return value;
}

int demoUsage()
{
    return RefuseArguments(kDemoPrefix, "gebruik: demo GEGEVENSMAP [--years N] [--last-year J] [--until DD-MM-JJJJ] "
                                         "[--seed S] [--heavy] [--fuel SOORT]");
}

}  // namespace

int RunDemo(const std::vector<std::string>& args)
{
    std::optional<std::string> folder;
    DemoOptions options;
    bool lastYearGiven = false;
    // An option that takes a value reads the next argument through ++i. When that argument is
    // missing, the usage line is shown instead.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--heavy") {
            options.heavy = true;
        } else if (a == "--fuel") {
            if (i + 1 >= args.size())
                return demoUsage();
            const std::string& value = args[++i];
            if (!IsFuelTypeText(value)) {
                return RefuseArguments(kDemoPrefix, std::string("--fuel moet ") + kFuelTypeElectric + ", " +
                                                        kFuelTypePlugInHybrid + ", " + kFuelTypePetrol + ", " +
                                                        kFuelTypeDiesel + " of " + kFuelTypeLpg + " zijn");
            }
            options.energy = EnergyOfFuelType(value);
        } else if (a == "--years" || a == "--last-year" || a == "--until" || a == "--seed") {
            if (i + 1 >= args.size())
                return demoUsage();
            const std::string& value = args[++i];
            if (a == "--years") {
                const std::optional<int> years = parseNumber<int>(value);
                if (!years || *years < 1 || *years > kDemoMaxYears) {
                    return RefuseArguments(kDemoPrefix,
                                           "--years moet tussen 1 en " + std::to_string(kDemoMaxYears) + " liggen");
                }
                options.years = *years;
            } else if (a == "--until") {
                const std::optional<DateRecord> day = ParseDashedDate(value);
                if (!day) {
                    return RefuseArguments(kDemoPrefix, "--until moet een datum DD-MM-JJJJ tussen 1980 en 2079 zijn");
                }
                options.until = *day;
            } else if (a == "--last-year") {
                const std::optional<int> year = parseNumber<int>(value);
                if (!year || *year < 1980 || *year > 2079) {
                    return RefuseArguments(kDemoPrefix, "--last-year moet tussen 1980 en 2079 liggen");
                }
                options.lastYear = *year;
                lastYearGiven = true;
            } else {
                const std::optional<std::uint64_t> seed = parseNumber<std::uint64_t>(value);
                if (!seed) {
                    return RefuseArguments(kDemoPrefix, "--seed moet een geheel getal zijn");
                }
                options.seed = *seed;
            }
        } else if (!a.empty() && a[0] != '-' && !folder) {
            folder = a;
        } else {
            return demoUsage();
        }
    }
    if (!folder)
        return demoUsage();
    // A nonzero day stands for "--until was given", because ParseDashedDate only yields real days.
    // This check runs after the loop, so the order of the two options does not matter. For
    // example, --last-year 2020 with --until 15-03-2021 is refused, while --until alone sets no
    // last year to compare.
    if (options.until.day != 0 && lastYearGiven && options.lastYear != options.until.year) {
        return RefuseArguments(kDemoPrefix, "--last-year en --until noemen een ander jaar");
    }
    std::error_code ec;
    // If exists itself reports an error it returns false, so the command goes on and lets
    // WriteDemoVehicle meet the problem.
    if (std::filesystem::exists(std::filesystem::path(*folder) / kDemoVehicleName, ec)) {
        return RefuseArguments(kDemoPrefix, (std::filesystem::path(*folder) / kDemoVehicleName).string() + " bestaat al");
    }
    const DemoResult result = WriteDemoVehicle(*folder, options);
    if (!result.ok) {
        std::cerr << kDemoPrefix << result.error << "\n";
        return 1;
    }
    std::cout << result.vehicleFolder.string() << "\n";
    return 0;
}

// The usage text repeats the one in demoUsage, without the "gebruik: " in front.
Command DemoCommand()
{
    return Command{"demo", "demo GEGEVENSMAP [--years N] [--last-year J] [--until DD-MM-JJJJ] [--seed S] [--heavy] [--fuel SOORT]",
                   "schrijf een demovoertuig met jaren aan gegevens in de gegevensmap", RunDemo};
}

}  // namespace odavo::cli
