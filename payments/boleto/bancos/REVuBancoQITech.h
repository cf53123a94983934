#pragma once
// The layout of QI SCD (bank 329) collecting on Bradesco's rules: Bradesco's digits, free field,
// records and readers under its own number, with its payment place and its name in the motive
// texts.

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include <string>

class TREVuBancoQITechSCD : public TREVuBancoBradesco {
public:
    // Bradesco's layout of `owner` as bank 329-2 "QI SCD".
    explicit TREVuBancoQITechSCD(TREVuBanco& owner);

    // "Pagável preferencialmente na QI SCD".
    std::string GetLocalPagamento() override;
    // Bradesco's text of the motive with "Bradesco Expresso", then "Bradesco", in any case, read
    // as "QI Tech".
    using TREVuBancoBradesco::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
};
