// The program odavo.
#include "shell/program_main.h"

int main(int argc, char** argv)
{
    return odavo::OdavoMain(argc, argv);
}
