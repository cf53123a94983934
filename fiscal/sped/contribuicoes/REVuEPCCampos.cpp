#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

#include "fiscal/common/validators/REVuTXTUtils.h"
#include "platform/rtl/Currency.h"

namespace contribuicoes {

std::string NumVariant(TREVuSPED& w, const Variant& value, int decimal, bool nulo)
{
    if (value.IsNull()) return w.LFill(Currency(), 0, decimal, nulo);
    if (value.Type() == TVarType::Currency) return w.LFill(value.AsCurrency(), 0, decimal, nulo);
    return w.LFill(value.AsFloat(), 0, decimal, nulo);
}

std::string DecVariant(TREVuSPED& w, const Variant& value, int decimal, bool nulo)
{
    if (value.IsNull()) return w.DFill(Currency(), decimal, nulo);
    if (value.Type() == TVarType::Currency) return w.DFill(value.AsCurrency(), decimal, nulo);
    return w.DFill(value.AsFloat(), decimal, nulo);
}

TDateTime Desde(int ano, int mes, int dia) { return EncodeDate(ano, mes, dia); }

void CheckEstabelecimento(TREVuSPED& w, std::string_view registro, const std::string& cnpj)
{
    w.Check(CNPJValido(cnpj), "(" + std::string(registro) + ") ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!",
            {cnpj});
}

}  // namespace contribuicoes
