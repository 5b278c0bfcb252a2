// SPDX-License-Identifier: GPL-3.0-or-later
// The program of the layer link check (root CMakeLists.txt): it links the whole of one game
// folder with the folders below it, and never runs.
int main() {
    return 0;
}
