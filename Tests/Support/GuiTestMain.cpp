#include "GuiTestRunner.h"

int main(int argc, char** argv)
{
    return zelvix::test::runGuiTests(argc, argv);
}
