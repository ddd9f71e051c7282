#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace odavo {

// The white explanation header of the export windows (`fraExplanation` with
// `imgIcon`, `lblHeader` in bold, `lneHeader` and `lblExplanation`), for a
// window laid out with layouts.
QFrame* MakeExplanationHeader(QWidget* parent, const QString& header, const QString& explanation);

}  // namespace odavo
