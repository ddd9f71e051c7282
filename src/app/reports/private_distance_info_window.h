#pragma once

#include <QDialog>

namespace odavo {

// The explanation window `frmPKmsInfo`: the private-use rules of the year
// shown (commuting split up to 2003, commuting as business and the 500 km
// limit from 2004), with links to the rules and a pointer to the year
// overview.
class PrivateDistanceInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrivateDistanceInfoWindow(int year, QWidget* parent = nullptr);
};

}  // namespace odavo
