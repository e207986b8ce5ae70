// Runs the widget tests headless: the application and its main form are made once, as the
// program makes them, before any test.
#include "GuiSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

std::string FirstPicture;

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(false);
    Application->SetTitle("Таймер");
    Application->CreateForm(F_Root);
    FirstPicture = ClockText(*F_Root->I_Canvas_PRoot);
    F_Root->SetVisible(true);
    const int result = RUN_ALL_TESTS();
    Application->Shutdown();
    return result;
}
