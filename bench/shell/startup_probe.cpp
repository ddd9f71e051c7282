// odavo, ended as soon as its event loop runs.
#include "shell/program_main.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return odavo::OdavoMain(argc, argv, [] { QCoreApplication::quit(); });
}
