#pragma once
// The layout of Sisprime (bank 084, also the collection type of Uniprime Norte do Paraná). Its
// nosso número, check digit, barcode, printed fields and occurrence tables are Uniprime's, which
// it takes from that layout; its own are the CNAB 400 remittance (type 1 and a type 2 message
// record of up to four lines, protest or negativação of 5 to 55 days), the CNAB 400 return checked
// against the beneficiary's convênio, and its motive texts. CNAB 240 is the base's.

#include "payments/boleto/bancos/REVuBancoUniprime.h"

#include <string>

class TREVuBancoSisprime : public TREVuBancoUniprime {
public:
    // Bank 084-1 "SISPRIME", nosso número 11, agency 4, account 7, carteira 2.
    explicit TREVuBancoSisprime(TREVuBanco& owner);

    // The motive texts by occurrence type (Banco do Nordeste's groups, Bradesco's texts); a code
    // a group does not list, and any code of another type, "NN - Outros Motivos".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;

    // CNAB 400: the header (remittance number 9(7)), a type 1 record per title followed by a type
    // 2 record when the title has a message, the base's trailer. Throws Exception "O número de
    // dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias" for a protest or
    // negativação outside 5 to 55 days, and EREVuBoleto naming a field that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Reads a CNAB 400 return: another bank's file (the base's refusal), another beneficiary's
    // agency and account or convênio ("Código da Empresa do arquivo inválido"), a document the
    // beneficiary refuses under LeCedenteRetorno, or a field that holds no number stop the reading
    // before the titles are replaced.
    void LerRetorno400(TStringList& ARetorno) override;
    // CNAB 240 returns are read by the base reader with this layout's tables.
    void LerRetorno240(TStringList& ARetorno) override;

    // The instruction code and days of positions 157-160 of a detail: Instrucao1, or when it is
    // empty or 0 protest ("01" calendar days, "02" working days), negativação ("07") or "03";
    // the days from the due date to the protest or negativação, 0 for codes 03 and 99; any other
    // code is written "0000". Throws as GerarRegistroTransacao400.
    static std::string InstrucaoProtesto(const TREVuTitulo& ATitulo);
};

namespace sisprime {

// The remittance command of a CNAB 400 detail (02 baixar, 03 protest for bankruptcy, 04 and 05
// the rebate, 06 due date, 07 and 08 control numbers, 09 protest, 18 and 19 cancel the protest,
// 20 amount, 23 and 24 transfers, 31 others); "01" for any other. Rendimento sends the same.
std::string CodigoMovimento(TREVuTipoOcorrencia tipo);

}  // namespace sisprime
