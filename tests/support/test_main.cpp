// Test entry point: one toolkit application object for every test (offscreen under
// ctest), and a fresh application object of ours for each test, so no test sees what an
// earlier one left in the process-wide services.
#include "app/aplicacao.h"
#include "customer/senha_usuario.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AplicacaoPorTeste : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        FAplicacao = std::make_unique<TAplicacao>();
        // The database lists and discovery need no file: every test starts with them empty.
        FAplicacao->IniciarBancosDados();
        // Users are made in many tests: their password digests are made cheap here; the
        // tests of the digests themselves ask for the program's count.
        senha_usuario::DefinirIteracoesParaTestes(1000);
    }
    void OnTestEnd(const ::testing::TestInfo &) override { FAplicacao.reset(); }

private:
    std::unique_ptr<TAplicacao> FAplicacao;
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new AplicacaoPorTeste);
    return RUN_ALL_TESTS();
}
