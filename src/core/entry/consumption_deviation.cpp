/*
 * Checks whether a new refuelling moves the vehicle's consumption outside a percentage band around
 * the consumption of a window of about two months, and asks the user what to do when it does.
 * AssessConsumption computes the figures from the vehicle records without any interaction.
 * CheckConsumption runs it, and only for a result outside the band passes the ConsumptionDeviation
 * to a presenter kept in a function-local static slot, which SetConsumptionWarningPresenter
 * replaces. The ConsumptionDeviation methods build the Dutch texts and rows that the presenter
 * shows.
 */
#include "entry/consumption_deviation.h"

#include "calc/period_calculations.h"
#include "calc/vehicle_records.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/text.h"

namespace odavo {
namespace {


// A function-local static, so the slot exists on first use. It starts as an empty function, which
// CheckConsumption treats as answer 0.
ConsumptionWarningPresenter& deviationPresenterSlot()
{
    static ConsumptionWarningPresenter presenter;
    return presenter;
}


}  // namespace

std::string ConsumptionDeviation::warningText() const
{
    return std::string("Het verbruik wijkt na verwerking van deze (nieuwe) gegevens") + kCrLf + "meer af dan " +
           std::to_string(percent) + "% van het verbruik zonder deze gegevens." + kCrLf + "Wilt u toch opslaan?";
}

std::vector<std::pair<std::string, std::string>> ConsumptionDeviation::rows() const
{
    // A caption suffix such as " (km/kWh)" is added only when a unit is set, so fuel rows carry no
    // unit.
    const std::string u = unit.empty() ? std::string() : " (" + unit + ")";
    return {{"Verbruik zonder nieuwe gegevens" + u, FormatFixed(withoutNew, 2)},
            {"Ondergrens controle" + u, FormatFixed(lower, 2)},
            {"Bovengrens controle" + u, FormatFixed(upper, 2)},
            {"Verbruik met nieuwe gegevens" + u, FormatFixed(withNew, 2)}};
}

std::string ConsumptionDeviation::suggestion() const
{
    // The cases are tried in order. A result below 1 points at the odometer reading or the
    // trip-counter option, one above 40 at the reading, and only otherwise at the quantity. For
    // example, withNew 0.5 gives the first text.
    if (withNew < 1.0f)
        return std::string(" Controleer of de kilometerstand niet lager is dan de kilometerstand van de voorafgaande ") +
               (electric ? "laadbeurt(en)" : "tankbeurt(en)") +
               " en dat de optie 'dagteller' niet onbedoeld is aangevinkt.";
    if (withNew > 40.0f)
        return " Controleer of de kilometerstand correct is ingevoerd.";
    return electric ? " Controleer of de hoeveelheid geladen kWh correct is ingevoerd."
                    : " Controleer of de hoeveelheid brandstof correct is ingevoerd.";
}

ConsumptionAssessment AssessConsumption(const CalcVehicle& vehicle, const DateRecord& date, float litres,
                                        float odometer, int tolerancePercent)
{
    ConsumptionAssessment out;
    const DateRecord d{date.day, date.month, ExpandYear(date.year)};

    // The window starts on the first day of the month two months back, never before 1980.
    DateRecord start{1, d.month, d.year};
    // Going back two months from day 1 of the new date's month: a new date in March gives 1
    // January of the same year.
    PreviousMonth(start);
    PreviousMonth(start);
    if (start.year < 1980)
        start = DateRecord{1, 1, 1980};

    VehicleRecords records(vehicle);
    const FullTankSearch first = FirstFullTank(records, start, d, 0);
    const FullTankSearch last = LastFullTank(records, start, d, 0);
    // Without both a first and a last full tank in the window there is no reference consumption,
    // so the result stays kConsumptionNotChecked.
    if (!first.ok || !last.ok || !first.value || !last.value)
        return out;

    const CalcResult<float> withoutNew = ConsumptionBetween(records, *first.value, *last.value, 0);
    if (!withoutNew.ok)
        return out;
    // A reference of zero gives no band to compare with, so the refuelling is stored unchecked.
    if (withoutNew.value == 0.0f) {
        out.result = kConsumptionStore;
        return out;
    }

    // Litres since the last full tank: what was tanked after its day up to
    // the new date, and the new quantity.
    const DateRecord lastDay = last.value->date;
    const CalcResult<float> throughNew = FuelLitreSum(records, lastDay, d, 0);
    const CalcResult<float> onLastDay = FuelLitreSum(records, lastDay, lastDay, 0);
    const CalcResult<std::int32_t> lastOdometer = RecordOdometer(records, *last.value);
    if (!throughNew.ok || !onLastDay.ok || !lastOdometer.ok)
        return out;
    // Example: 40 litres summed through the new date, 25 of them on the last full tank's day, and
    // 30 new litres give 45 litres.
    const float litresSince = throughNew.value - onLastDay.value + litres;
    if (litresSince <= 0.0f)
        return out;

    float distance = odometer - static_cast<float>(lastOdometer.value);
    // For a vehicle with a second fuel, the distance driven on petrol since the last full tank is
    // subtracted, so only distance on the main fuel counts.
    if (vehicle.hasSecondFuel())
        distance -= static_cast<float>(PetrolDistanceBetween(records, FuelRecordRef{lastDay, 0}, FuelRecordRef{d, 0}));

    ConsumptionDeviation& f = out.figures;
    f.percent = tolerancePercent;
    if (const VehicleEnergy energy = vehicle.energy(); energy.electric()) {
        f.electric = true;
        f.unit = energy.distancePerUnit();
    }
    f.withoutNew = withoutNew.value;
    f.withNew = distance / litresSince;
    // Example: withoutNew 15.0 and 10 percent give a band of 1.5, so the range is 13.5 to 16.5. A
    // withNew of 17.0 yields kConsumptionDoNotStore.
    const float band = f.withoutNew * static_cast<float>(tolerancePercent) / 100.0f;
    f.lower = f.withoutNew - band;
    f.upper = f.withoutNew + band;
    out.result = (f.lower <= f.withNew && f.withNew <= f.upper) ? kConsumptionStore : kConsumptionDoNotStore;
    return out;
}

void SetConsumptionWarningPresenter(ConsumptionWarningPresenter presenter)
{
    deviationPresenterSlot() = std::move(presenter);
}

int CheckConsumption(const CalcVehicle& vehicle, const DateRecord& date, float litres, float odometer,
                     int tolerancePercent)
{
    const ConsumptionAssessment a = AssessConsumption(vehicle, date, litres, odometer, tolerancePercent);
    if (!a.outsideBand())
        return a.result;
    // The readings the user typed are valid, only unusual: as the session
    // ends they are stored, and can be corrected at the next start.
    if (ProgramEndRequested()) {
        WriteLogEntry(kLogInformation, 0,
                      "Verbruikswaarschuwing niet getoond omdat Odavo wordt afgesloten; de tankbeurt wordt opgeslagen.");
        return kConsumptionStore;
    }
    const ConsumptionWarningPresenter& presenter = deviationPresenterSlot();
    // An empty presenter gives 0. Anything other than 1, including -1 for a closed window, means
    // do not store.
    const int pressed = presenter ? presenter(a.figures) : 0;
    return pressed == 1 ? kConsumptionStore : kConsumptionDoNotStore;
}

}  // namespace odavo
