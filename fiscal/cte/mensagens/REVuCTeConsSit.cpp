#include "fiscal/cte/mensagens/REVuCTeConsSit.h"

#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/ProcDFeInternal.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

std::string TConsSitCTe::GerarXML() const
{
    using dfe_proc_internal::EscaparTexto;
    // The message is text put together here: every value is either digits or escaped.
    return "<consSitCTe xmlns=\"" + std::string(kCTeNamespace) + "\" versao=\"" + EscaparTexto(Versao) + "\">" +
           "<tpAmb>" + TpAmbToStr(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chCTe>" + OnlyNumber(chCTe) +
           "</chCTe></consSitCTe>";
}

std::string TConsSitCTe::ObterNomeArquivo() const { return OnlyNumber(chCTe) + "-ped-sit.xml"; }

}  // namespace cte
