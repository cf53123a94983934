#pragma once
// The layout of Bic (bank 237 under Bradesco's number; its remittance names "BICBANCO" 320): a
// 6-digit nosso número keyed by carteira, modalidade and beneficiary code, with a printed digit
// and a file digit of their own; CNAB 400 remittances of a type 1 and a type 2 record per title.
// Returns are the base reader's with Bic's tables; the motives are Banco do Nordeste's.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <span>
#include <string>

class TREVuBancoBic : public TREVuBancoClass {
public:
    // Bank 237-2 "Bradesco", nosso número 6, agency 4, account 7, carteira 2.
    explicit TREVuBancoBic(TREVuBanco& owner);

    // The digit the remittance writes after the nosso número: modulo 11 of the whole Modalidade
    // and the nosso número, weights 2 to 9; "1" for a remainder of 0 or 10, "0" for 1, else 11
    // minus it. Throws EREVuBoleto when they hold a non-digit.
    std::string CalcularDigitoVerificadorArquivo(TREVuTitulo& ATitulo);

    // The printed digit: modulo 11 of carteira, characters 2 and 3 of Modalidade, CodigoCedente
    // and nosso número, weights 2 to 7; "P" for a remainder of 1, "0" for 0, else 11 minus it.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The occurrence table; a type without a code is "01", described by "".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    // The motive as the base reader hands it, a text: a code of digits as its number, any other
    // the code zero-filled to 2 followed by " - Outros Motivos".
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode: agency (4), carteira (2), characters 2 and 3 of Modalidade,
    // CodigoCedente (3), nosso número (6), the last 7 digits of the account and "0". Throws
    // EREVuBoleto naming a field that does not have its width.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "carteira/" + modalidade (2) + beneficiary code + nosso número + "-" + printed digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header and a type 1 and a type 2 record per title (the base's trailer),
    // upper-cased in the letters a-z only. Throws EREVuBoleto naming a field longer than its
    // positions (the transmission code, the species, a carteira other than 09 of two digits).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
};

namespace bic {

// The return occurrences of Bic, which Sulcredi reads as they stand and Bradesco for Sicoob reads
// too (without code 29): 03 (and 99 when reading) an entry refused, 06 a settlement, and so on.
std::span<const TOcorrenciaRetorno> Ocorrencias();

}  // namespace bic
