/*
 * Builds the message for a vehicle folder whose lock another program held for the whole wait,
 * writes it to the log, shows it with an OK button and returns it so the caller can report it as
 * the store's failure.
 */
#include "store/vehicle_lock.h"

#include "foundation/log.h"
#include "foundation/messages.h"

namespace odavo {

std::string VehicleLock::failure() const
{
    std::string message = "De gegevens in " + m_lock.folder().string() +
                          " worden op dit moment gewijzigd door een ander programma; er is niets opgeslagen.\r\n"
                          "\r\nOplossingen:\r\n-Probeer het over enkele ogenblikken opnieuw.\r\n"
                          "-Sluit een ander venster van Odavo Lite dat met dit voertuig bezig is.";
    WriteLogEntry(kLogError, 0, "RFM_ Voertuigmap bezet: " + m_lock.folder().string());
    ShowMessage(message, kButtonsOk, kIconExclamation);
    return message;
}

}  // namespace odavo
