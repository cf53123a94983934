#pragma once
// The layout of Banco Sofisa collecting through Santander, on what it shares with Sofisa's own
// (TREVuBancoSofisaBase): the boleto is Santander's (bank 033: the
// nosso número of 12 digits and its modulo-11 digit, the beneficiary code and the modality in
// the free field), the CNAB 400 files carry Sofisa's 637. The remittance: a header, a detail per
// title (444 characters with the access key of its first NF-e), a message record of five lines
// of 69 and the trailer. Returns of 33 or 637 in CNAB 400; CNAB 240 is refused both ways.

#include "payments/boleto/bancos/REVuBancoSofisaBase.h"

#include <string>

class TREVuBancoSofisaSantander : public TREVuBancoSofisaBase {
public:
    // Bank 033-7 "Banco Sofisa", correspondent 637, nosso número 12, carteira 4, account 10.
    explicit TREVuBancoSofisaSantander(TREVuBanco& owner);

    // Modulo 11, weights 2 to 9, over the nosso número: 11 minus the remainder, "0" for a remainder
    // of 0 or 1 ("000000012345" gives "5"). Throws EREVuBoleto for a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrences. While the component's layout is CNAB 240 each throws Exception
    // ("c240 não implementado!", "Código de ocorrência não implementado para c240!"); a type
    // outside the table has no text. The rejections are described "... - ver motivo".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // "0339", the check digit, due-date factor, amount, then "9", the beneficiary code 9(7), the
    // nosso número 9(12) and its digit, "0" and the modality 9(3). Throws EREVuBoleto naming a
    // number that does not fit.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // The nosso número 9(12), a blank and its digit. A carteira given as 4, 5 or 6 is stored as
    // its number (0101, 0102, 0201) first.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // The beneficiary code, after "agency-digit/" when the agency has a digit.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // A return of 33 or 637; another bank: Exception with the file name and "não é um arquivo de
    // retorno do Banco Sofisa"; another beneficiary's document: ValidarDadosRetorno's. The
    // beneficiary takes the file's data only with LeCedenteRetorno.
    void LerRetorno400(TStringList& ARetorno) override;
    // The text of a return's reason under its occurrence: the entry of the occurrence's list, "??
    // Código de motivo não reconhecido!" for a code the list lacks, "" for another occurrence.
    // Throws Exception "cnab 240 não implementado!" while the layout is CNAB 240.
    std::string CodMotivoRejeicaoToDescricaoSofisa(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo);
    // The detail's one-digit carteira code: 4 for 101, 5 for 102, 6 for 201, any other as held.
    // Throws EREVuBoleto when that takes more than one digit.
    static std::string CodigoCarteira(const TREVuTitulo& ATitulo);

protected:
    // Eleven zeros, the nosso número (last 12) and its digit, the carteira code, "033" with the
    // collecting branch for carteira code 5, the species, the protest instruction and "00", the
    // discount date.
    TCamposBanco CamposBanco(TREVuTitulo& ATitulo) override;
    // A protest date after the due date puts "06" in an empty first instruction unless one holds
    // it; the second becomes "00".
    void TituloRemetido(TREVuTitulo& ATitulo) override;
};
