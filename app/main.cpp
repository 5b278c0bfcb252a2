#include <cstdio>

int main() {
    std::puts("Spot Five: the game is being assembled.");
    return 0;
}
