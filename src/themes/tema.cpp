#include "themes/tema.h"

namespace {

class TSemTemas : public IProvedorTemas
{
public:
    void Carregar() override {}
    ITemaPtr Tema(int32_t) const override { return nullptr; }
};

std::shared_ptr<IProvedorTemas> &Instalado()
{
    static std::shared_ptr<IProvedorTemas> provedor;
    return provedor;
}

} // namespace

IProvedorTemas &ProvedorTemas()
{
    static TSemTemas padrao;
    return Instalado() ? *Instalado() : padrao;
}

void DefinirProvedorTemas(std::shared_ptr<IProvedorTemas> Provedor) { Instalado() = std::move(Provedor); }
