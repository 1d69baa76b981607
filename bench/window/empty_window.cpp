// The yardstick of the program's start-up: an empty QMainWindow of the program's size,
// built with the same compiler, options and Qt, shown until its first frame is drawn. It
// answers as the program's start-up probe does: one line "shown <peak KB>", then it ends.
#include "first_frame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    // The program's window has this place and size.
    window.setGeometry(51, 3, 1080, 699);
    return bench::ShowUntilFirstFrame(window);
}
