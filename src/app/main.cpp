#include <cstdio>

int main(int argc, char** argv) {
    std::fputs("Bitte warten.\n", stdout);
    if (argc == 0 || argv[0] == nullptr)
        return 255;
    return 0;
}
