#pragma once
// The layout of Banco do Nordeste (bank 004): a 7-digit nosso número with a modulo-11 digit of
// weights 2 to 8, the free field of agency, account, nosso número and the carteira's operation
// type, and CNAB 400 remittances and returns whose rejection motives are flags by column. Bic and
// Bradesco for Sicoob take their remittance commands and motive texts from here.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <span>
#include <string>

class TREVuBancoNordeste : public TREVuBancoClass {
public:
    // Bank 004-3 "Banco do Nordeste", nosso número 7, agency 4, account 7, carteira 2.
    explicit TREVuBancoNordeste(TREVuBanco& owner);

    // The operation type of a carteira: "01" and "04" give "21", "02" and "05" "41", "06" "31",
    // "I" "51"; any other carteira is its own type.
    static std::string CarteiraToTipoOperacao(const std::string& Carteira);
    // The text of the rejection flag in column `Coluna` (280 to 356) of a return detail: the motive
    // Coluna - 279 ("17-Falta Valor do Título." for 296); "" outside those columns.
    static std::string MotivoRejeicaoColuna(int Coluna);

    // Modulo 11 of the nosso número, weights 2 to 8 from the right: "0" for a remainder of 0 or 1,
    // else 11 minus it. Throws EREVuBoleto when the nosso número holds a non-digit.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The return occurrence table; a type without a code of its own is described as code 02.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The 44-digit barcode: agency (4), account (7) and its digit, nosso número (7) and its digit,
    // the operation type (2) and "000". Throws EREVuBoleto naming a field that does not fit, or
    // for an amount of more than ten digits.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;
    // "nosso número-dígito".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência / conta-dígito", as entered.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The carteira's operation type.
    std::string MontarCampoCarteira(TREVuTitulo& ATitulo) override;

    // CNAB 400: the header (the remittance number is not written) and one detail per title (the
    // base's trailer), upper-cased in the letters a-z only. Throws EREVuBoleto naming a field that does
    // not fit its positions (protest days of 100 or more among them).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Reads a CNAB 400 return: checks the bank (Exception "… não é um arquivo de retorno do Banco
    // do Nordeste") and the beneficiary, takes the file's beneficiary data and makes one title per
    // type 1 detail, its motives from the flag columns (the credit date's columns skipped for a
    // settlement). A file without a detail line, or a field that holds no number, throws.
    void LerRetorno400(TStringList& ARetorno) override;
};

// --- Shared by the layouts of Banco do Nordeste's family (Bic, Bradesco for Sicoob) -------------

namespace nordeste {

// The remittance command of an instruction code of a CNAB 400 detail (2 baixar, 4 and 5 the
// rebate, 6 due date, 8 control number, 9 protest, 18 and 19 cancel the protest, 31 others);
// toRemessaRegistrar for any other code.
TREVuTipoOcorrencia TipoRemessa(int codigo);
// The inverse: the two-digit instruction code of the title's command, "01" for any other.
std::string CodigoRemessa(TREVuTipoOcorrencia tipo);
// The species code of a CNAB 400 detail: "DM" 01, "NP" 02, "NS" 03, "CS" 04, "ND" 11, "DS" 12
// (compared without the blanks around it); "" for any other species.
std::string CodigoEspecie(const std::string& especie);
// The four instruction characters of a CNAB 400 detail (positions 157-160): "06" and the days to
// the protest when a protest date after the due date is set; "9999" for the command code "31";
// else Instrucao1 and Instrucao2, two digits each. Throws EREVuBoleto naming the field that does
// not fit its two digits.
std::string Instrucoes(TREVuTitulo& ATitulo, const std::string& codigoRemessa);

// `texto` blank-filled to `largura`; throws EREVuBoleto naming `campo` when it is longer, so that
// a code written as entered (a species, a transmission code) never shifts the record.
std::string CampoTextoLimitado(std::string_view texto, int largura, std::string_view campo);

// The motives of a CNAB 400 return detail of occurrence `ocorrencia` under type `tipo`, into the
// title's two lists: for 19 the confirmation at 295 ("A - Aceito", else "D - Desprezado"); else
// the five pairs at 319-328, the first always for 02, 06, 09, 10, 15 and 17 and "00" "Sem Motivo"
// when it is zero under another occurrence, the others only when not zero, each described by
// `layout`. Throws EREVuBoleto "Linha N: ..." for a pair that is not a number.
void LerMotivos400(const campos::TRegistroRetorno& d, TREVuTitulo& t, int ocorrencia, TREVuBancoClass& layout);

// A group of a motive table: an occurrence type and the motive codes the bank lists under it.
struct TGrupoMotivos {
    TREVuTipoOcorrencia tipo;
    std::span<const int> codigos;
};
// Banco do Nordeste's groups, which Bic's returns read as well.
std::span<const TGrupoMotivos> GruposMotivos();
// The text of motive `codigo` under `tipo` when a group of `grupos` lists it (the texts those
// banks share with Bradesco's returns, payers named "Sacado", and `banco` for Bradesco's own name
// where one is given); otherwise the code zero-filled to 2 followed by " - Outros Motivos".
std::string TextoMotivo(std::span<const TGrupoMotivos> grupos, TREVuTipoOcorrencia tipo, int codigo,
                        std::string_view banco = {});

}  // namespace nordeste
