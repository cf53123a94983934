#include "fiscal/nfe/model/NFe.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <charconv>

TNFe::TNFe()
{
    infNFe.Versao = 0;
    Emit.EnderEmit.cPais = 1058;
    Emit.EnderEmit.xPais = "BRASIL";
    Dest.EnderDest.cPais = 1058;
    Dest.EnderDest.xPais = "BRASIL";
}

TDateTime DhRecbtoNoFusoDaEmissao(const TNFe& nfe)
{
    const TProcNFe& p = nfe.procNFe;
    if (p.dhRecbto.Value() == 0 || !nfe.Ide.FusoEmissao) return p.dhRecbto;
    // The state whose legal time a protocol without offset is in: that of the authority that wrote
    // it (the contingency ones name themselves in verAplic), else the key's.
    const std::string chave = OnlyNumber(p.chNFe.empty() ? nfe.infNFe.ID : p.chNFe);
    const std::string uf = p.verAplic.substr(0, 2) == "SV" ? "SV" : CUFtoUF(StrToIntDef(chave.substr(0, 2), nfe.Ide.cUF));
    const int fusoProtocolo = p.FusoRecbto.value_or(FusoHorarioMinutosUF(uf));
    return TDateTime(p.dhRecbto.Value() + (*nfe.Ide.FusoEmissao - fusoProtocolo) / 1440.0);
}

std::string TveicProd::CombDescricao() const
{
    static constexpr std::array<const char*, 18> kTextos = {
        "01 - ALCOOL", "02 - GASOLINA", "03 - DIESEL", "04 - GASOGENIO", "05 - GAS METANO",
        "06 - ELETRICO/FONTE INTERNA", "07 - ELETRICO/FONTE EXTERNA", "08 - GASOL/GAS NATURAL COMBUSTIVEL",
        "09 - ALCOOL/GAS NATURAL COMBUSTIVEL", "10 - DIESEL/GAS NATURAL COMBUSTIVEL", "11 - VIDE/CAMPO/OBSERVACAO",
        "12 - ALCOOL/GAS NATURAL VEICULAR", "13 - GASOLINA/GAS NATURAL VEICULAR", "14 - DIESEL/GAS NATURAL VEICULAR",
        "15 - GAS NATURAL VEICULAR", "16 - ALCOOL/GASOLINA", "17 - GASOLINA/ALCOOL/GAS NATURAL",
        "18 - GASOLINA/ELETRICO"};
    const int codigo = StrToIntDef(tpComb, 0);
    if (codigo >= 1 && codigo <= 18) return kTextos[static_cast<std::size_t>(codigo - 1)];
    return tpComb;
}
