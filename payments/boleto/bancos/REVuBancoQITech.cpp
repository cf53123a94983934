#include "payments/boleto/bancos/REVuBancoQITech.h"

#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoQITechSCD, cobBancoQITechSCD);

TREVuBancoQITechSCD::TREVuBancoQITechSCD(TREVuBanco& owner) : TREVuBancoBradesco(owner) {
    m_nome = "QI SCD";
    m_numero = 329;
    m_digito = 2;
}

std::string TREVuBancoQITechSCD::GetLocalPagamento() { return "Pagável preferencialmente na QI SCD"; }

std::string TREVuBancoQITechSCD::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                              const std::string& CodMotivo) {
    const std::string texto = TREVuBancoBradesco::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
    return StringReplace(StringReplace(texto, "Bradesco Expresso", "QI Tech", rfReplaceAll | rfIgnoreCase), "Bradesco",
                         "QI Tech", rfReplaceAll | rfIgnoreCase);
}
