// A program that makes its application object and ends at once without
// destroying it, as the fuzz targets do: its end waits for the fonts being
// read on their own thread instead of destroying the toolkit's objects
// under it (the application tests start it).

#include "platform/app/Application.h"

int main(int argc, char** argv)
{
    new plat::Application(argc, argv);
    return 0;
}
