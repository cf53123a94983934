// C6 Bank: identity, the nosso-número digit and free field, the printed fields, the CNAB 400
// remittance (header, 710-character detail and message record) and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoC6.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoC6, cobBancoC6);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::TRegistroRetorno;
using Oc = TREVuTipoOcorrencia;

// The characters of the gathered message the detail holds.
constexpr int kMensagemNoDetalhe = 30;

}  // namespace

TREVuBancoC6::TREVuBancoC6(TREVuBanco& owner) : TREVuBancoDetalhe710(owner, TBanco710::C6) {
    m_nome = "C6BANK";
    m_numero = 336;
    m_tamanhoConta = 11;
    m_codigosMoraAceitos = "01";
}

std::string TREVuBancoC6::MontarCampoNossoNumero(TREVuTitulo& ATitulo) { return ATitulo.NossoNumero(); }

std::string TREVuBancoC6::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + " / " + IntToStr(StrToInt64Def(Trim(c.CodigoCedente), 0));
}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBancoC6::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                       const std::string& CodMotivo) {
    const int codigo = static_cast<int>(campos::NumeroDe(CodMotivo));
    const char* texto = MotivoRejeicao(TipoOcorrencia, codigo);
    return texto ? texto : OutrosMotivos(PadLeft(IntToStr(codigo), 4, '0'));
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

namespace {

// The beneficiary's account and digit as the header and the detail carry it, 9(12).
std::string Conta12(const TREVuCedente& c) {
    return CampoNumero(OnlyNumber(c.Conta()) + TextoRemessa(c.ContaDigito), 12, "Conta do beneficiário");
}

}  // namespace

std::string TREVuBancoC6::MensagemCorrida(const TREVuTitulo& ATitulo) {
    std::string texto;
    for (const std::string& linha : ATitulo.Mensagem) {
        if (!texto.empty()) texto += ' ';
        texto += Trim(linha);
    }
    return texto;
}

std::string TREVuBancoC6::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    const std::string resto = Copy(MensagemCorrida(ATitulo), kMensagemNoDetalhe + 1, 4 * 80);
    if (resto.empty()) return {};
    return MontarRegistroMensagem(ATitulo, resto, ARegistro + 1);
}

void TREVuBancoC6::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add(MontarHeader(NumeroRemessa, Trim(c.Modalidade) == "2" ? std::string(12, '0') : Conta12(c)));
}

std::string TREVuBancoC6::GerarRegistroHeader240(int) { throw Exception("Não permitido para o layout deste banco."); }

TREVuBancoC6::TCamposBanco TREVuBancoC6::CamposBanco(TREVuTitulo& ATitulo) {
    TCamposBanco banco;
    banco.conta = Conta12(Cedente());
    // The carteira of direct collection names the bank.
    banco.bancoCobranca = StrToIntDef(Trim(ATitulo.Carteira()), 0) == 20 ? IntToStr(m_numero) : "000";
    banco.aceite = "N";
    banco.dataDesconto = ATitulo.ValorDesconto > Currency() ? DataOuBrancos(ATitulo.DataDesconto) : Brancos(6);
    banco.mensagem = Copy(MensagemCorrida(ATitulo), 1, kMensagemNoDetalhe);
    return banco;
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoC6::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    if (campos::NumeroDe(header.Campo(125, 6)) > 0) boleto.DataArquivo = header.Data6(125, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(22, 5)));
    const std::string codigo = Trim(header.Campo(39, 12));
    if (ARetorno.Count() > 1) {
        const TRegistroRetorno primeiro(ARetorno, 1);
        const TREVuPessoa tipo =
            campos::NumeroDe(primeiro.Campo(2, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.CodigoCedente = codigo;
            AssumirDocumento(cedente, tipo, Trim(primeiro.Campo(4, 14)));
            cedente.SetConta(Trim(primeiro.Campo(18, 11)));
            cedente.ContaDigito = Trim(primeiro.Campo(29, 1));
            cedente.SetAgencia("0001");
        }
        cedente.TipoInscricao = tipo;
    } else if (boleto.LeCedenteRetorno) {
        cedente.Nome = Trim(header.Campo(47, 30));
        cedente.CodigoCedente = codigo;
    }
    if (PadLeft(Trim(cedente.CodigoCedente), 12, '0') != codigo)
        throw Exception("O Código de cedente do arquivo " + codigo + " não é o mesmo do componente " +
                        cedente.CodigoCedente + ".");

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(38, 25);
        t.SetCarteira(r.Campo(107, 2));
        t.SetNossoNumero(r.Campo(63, m_tamanhoMaximoNossoNum));
        t.NumeroDocumento = r.Campo(117, 10);
        const TREVuTipoOcorrencia tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(109, 2))));
        t.OcorrenciaOriginal().Tipo = tipo;
        if (tipo == Oc::toRetornoBaixaRejeitada || tipo == Oc::toRetornoInstrucaoRejeitada ||
            tipo == Oc::toRetornoRegistroRecusado) {
            for (int inicio = 378; inicio <= 390; inicio += 4) {
                const std::string motivo = r.Campo(inicio, 4);
                // Blanks are an empty reason, as zeros are.
                if (Trim(motivo).empty() || motivo == "0000") continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        }
        const TDateTime ocorrencia = r.Data6(111, "data da ocorrência");
        if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
        switch (campos::NumeroDe(r.Campo(174, 2))) {
        case 1: t.EspecieDoc = "DM"; break;
        case 2: t.EspecieDoc = "NP"; break;
        case 3: t.EspecieDoc = "CH"; break;
        case 4: t.EspecieDoc = "LC"; break;
        case 5: t.EspecieDoc = "RC"; break;
        case 8: t.EspecieDoc = "AS"; break;
        case 12: t.EspecieDoc = "DS"; break;
        case 31: t.EspecieDoc = "CC"; break;
        case 99: t.EspecieDoc = "OUT"; break;
        default: break;
        }
        LerCaracTituloRetorno400(r, t);
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(176, 13, "tarifa");
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = r.Valor(254, 13, "valor recebido");
        t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
        t.ValorOutrosCreditos = r.Valor(280, 13, "outros créditos");
        const TDateTime credito = r.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}

void TREVuBancoC6::LerRetorno240(TStringList&) { throw Exception("Não permitido para o layout deste banco."); }
