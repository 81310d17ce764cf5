#include "shell/application.h"

int main(int argc, char** argv) {
    return rz::run_application(argc, argv);
}
