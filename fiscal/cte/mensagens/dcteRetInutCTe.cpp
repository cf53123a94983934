#include "fiscal/cte/mensagens/dcteRetInutCTe.h"

#include "fiscal/common/dfe/dfeConversao.h"

#include <exception>

namespace cte {

bool TRetInutCTe::LerXml()
{
    using C = TREVuTipoCampo;
    try {
        TLeitor& l = Leitor;
        if (!l.rExtrai(1, "inutCTe").empty()) Id = l.rAtributo("Id=");
        if (l.rExtrai(1, "retInutCTe").empty() && l.rExtrai(1, "infInut").empty()) return false;
        versao = l.rAtributo("versao");
        bool ok = false;
        tpAmb = StrToTpAmb(ok, l.rCampo(C::tcStr, "tpAmb").AsString());
        verAplic = l.rCampo(C::tcStr, "verAplic").AsString();
        cStat = l.rCampo(C::tcInt, "cStat").AsInteger();
        xMotivo = l.rCampo(C::tcStr, "xMotivo").AsString();
        cUF = l.rCampo(C::tcInt, "cUF").AsInteger();
        if (cStat == 102) {
            ano = l.rCampo(C::tcInt, "ano").AsInteger();
            CNPJ = l.rCampo(C::tcStr, "CNPJ").AsString();
            Modelo = l.rCampo(C::tcInt, "mod").AsInteger();
            Serie = l.rCampo(C::tcInt, "serie").AsInteger();
            nCTIni = l.rCampo(C::tcInt, "nCTIni").AsInteger();
            nCTFin = l.rCampo(C::tcInt, "nCTFin").AsInteger();
            dhRecbto = l.rCampo(C::tcDatHor, "dhRecbto").AsDateTime();
            nProt = l.rCampo(C::tcStr, "nProt").AsString();
        }
        // In a stored voiding file the first infInut is the request's, with its justification.
        if (!l.rExtrai(1, "infInut").empty()) xJust = l.rCampo(C::tcStr, "xJust").AsString();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace cte
