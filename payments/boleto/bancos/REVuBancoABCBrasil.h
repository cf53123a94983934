#pragma once
// The layout of Banco ABC Brasil (bank 246). The nosso número is 10 digits; its check digit is
// modulo 10 (weights 2, 1 from the right) over agency, carteira and number. The free field is
// agency, carteira, operation, nosso número and digit. CNAB 400 remittances of a detail, the
// guarantor's type 5, a message record (type 20) and NF-e records of three, and their return;
// CNAB 240 remittances of segments P, Q, R, S and Y (NF-e) with the batch totals by kind of
// collection, and their return of segments T and U. One table of occurrences serves both
// formats, with the rows that differ by format.

#include "payments/boleto/bancos/REVuBancoTotaisCobranca.h"

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoABCBrasil : public TREVuBancoClass {
public:
    // Bank 246-2 "ABC Brasil", nosso número 10, agency 4, account 8, carteira 3.
    explicit TREVuBancoABCBrasil(TREVuBanco& owner);

    // "Pagavel em toda rede bancaria".
    std::string GetLocalPagamento() override;
    // Agency 9(4), carteira 9(3), operation 9(7), nosso número 9(10) and its digit. Throws
    // EREVuBoleto naming a number that does not fit.
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // Modulo 10, weights 2, 1 from the right, over the agency and the carteira as held and the
    // nosso número 9(10). Throws EREVuBoleto when the text is not digits.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;

    // The return occurrences, by the component's LayoutRemessa where the two formats differ;
    // an unknown code is toRetornoOutrasOcorrencias.
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    // The two-digit code of a return occurrence type. Throws Exception "Tipo de Ocorrência de
    // Retorno não suportada!" for a type without one (toRetornoOutrasOcorrencias among them).
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // "02-Entrada Confirmada" and the like, by the type's code; throws as TipoOcorrenciaToCod.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The text of a reason, by the group the type's code selects: rejections (02, 03, 26, 30),
    // tariffs (28), liquidations and write-offs (06, 09, 17); a code its group does not list, and
    // any code under another occurrence, "NN - Outros Motivos". Throws as TipoOcorrenciaToCod.
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;

    // "agência + dígito/carteira/nosso número 9(10)-dígito".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência + dígito/código do cedente".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header (transmission code, "ABC BRASIL", today), then per title its detail,
    // the guarantor's type 5, the message record and the NF-e records; the base's trailer. Throws
    // EREVuBoleto naming a number that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // CNAB 240: the file and batch headers, which start a file (segment count and the totals by
    // kind zero again); the title's segments P, Q, R, S and, with NF-e, Y; the batch trailer with
    // the four kinds' counts and amounts and the file trailer. The detail throws Exception "Código
    // de protesto informado incorretamente!" or "Código de Baixa/Devolução informado
    // incorretamente!" for an instruction the bank has no code for, and EREVuBoleto naming any
    // number that does not fit; nothing of the title is counted then.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // The returns. CNAB 400: another bank throws the base's refusal, another beneficiary code
    // Exception "O Código de cedente do arquivo ... não é o mesmo do componente ..."; CNAB 240:
    // another bank Exception "... não é um arquivo de retorno do banco" with "Banco ABC Brasil" on
    // a line of its own, another document "CNPJ\CPF do arquivo inválido". With LeCedenteRetorno
    // the beneficiary takes the file's name, document and code; a document it refuses stops the
    // read. A field that holds no amount or date refuses the file (EREVuBoleto "Linha N: ...").
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;
    // The NF-e numbers of the type 4 records keep their case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    // The records the CNAB 400 detail writer adds after the detail: the guarantor's type 5 (only
    // for a guarantor with a document), the message record of the first five lines of
    // Informativo, else of Mensagem (none without text), and the NF-e records, three NF-e each.
    void MontarRegistroBeneficiarioFinal400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    void MontarRegistroMensagem400(TREVuTitulo& ATitulo, TStringList& aRemessa);
    void GerarRegistrosNFe(TREVuTitulo& ATitulo, TStringList& aRemessa);

    // CNAB 240: the segments of the batch so far, and its titles and amounts by kind.
    int ISequencia = 0;
    TTotaisCobranca Totais;

private:
    // The code of a return occurrence type; "" for a type without one.
    std::string CodigoDoTipo(TREVuTipoOcorrencia TipoOcorrencia) const;
};
