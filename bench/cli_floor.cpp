// The floor of any Qt command-line program: the core application, one line printed, nothing else.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::puts("zk4tabulo-cli 04.00.012");
    return 0;
}
