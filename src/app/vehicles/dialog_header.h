#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace odavo {

// The white explanation band at the top of the vehicle windows: `imgIcon`,
// `lblHeader` (bold), `lblExplanation` inside `fraExplanation`, with the
// line `lneHeader` beneath, laid out by SetUpDialogFrame.
struct DialogHeader {
    QLabel* header = nullptr;
    QLabel* explanation = nullptr;
};

// Builds the band over the full width of `window`, `heightTwips` high.
DialogHeader MakeDialogHeader(QWidget* window, const QString& windowName, int heightTwips, const QString& header,
                              const QString& explanation);

}  // namespace odavo
