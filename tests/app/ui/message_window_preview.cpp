// Shows one message in the program's message window and prints the answer,
// so the window can be looked at on a real or virtual display:
//   message_window_preview [buttons [icon [help topic [text]]]]
#include "foundation/messages.h"
#include "ui/qt_message_presenter.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    odavo::QtMessagePresenter presenter;
    odavo::SetMessagePresenter(&presenter);

    const int buttons = argc > 1 ? std::atoi(argv[1]) : odavo::kButtonsYesNoCancel;
    const int icon = argc > 2 ? std::atoi(argv[2]) : odavo::kIconQuestion;
    const int topic = argc > 3 ? std::atoi(argv[3]) : 9998;
    const std::string text = argc > 4 ? argv[4]
                                      : "De gegevens van dit voertuig zijn gewijzigd maar nog niet opgeslagen.\r\n\r\n"
                                        "Wilt u de wijzigingen opslaan?";
    std::printf("%d\n", odavo::ShowMessage(text, buttons, icon, "", "", topic));
    return 0;
}
