// Pefisa: identity, the nosso-número digit and free field, the printed fields, the CNAB 400
// remittance (header, 710-character detail and message record) and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoPefisa.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoPefisa, cobBancoPefisa);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::TRegistroRetorno;
using Oc = TREVuTipoOcorrencia;

// `codigo` without the zeros that only fill a field ("000123" and "123" are one code).
std::string SemZerosAEsquerda(const std::string& codigo) {
    const std::string t = Trim(codigo);
    const std::size_t primeiro = t.find_first_not_of('0');
    return primeiro == std::string::npos ? std::string() : t.substr(primeiro);
}

}  // namespace

TREVuBancoPefisa::TREVuBancoPefisa(TREVuBanco& owner) : TREVuBancoDetalhe710(owner, TBanco710::Pefisa) {
    m_nome = "PEFISA";
    m_numero = 174;
    m_tamanhoConta = 12;
}

std::string TREVuBancoPefisa::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

std::string TREVuBancoPefisa::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return "0" + ATitulo.Carteira() + ATitulo.NossoNumero() + " " + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoPefisa::MontarCampoCodigoCedente(TREVuTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TREVuBancoPefisa::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DM", "01"}, {"DS", "02"},  {"NP", "03"}, {"NS", "04"}, {"REC", "05"}, {"LC", "06"},
                     {"FC", "07"}, {"CN", "08"},  {"CT", "09"}, {"CQ", "10"}, {"CS", "11"},  {"MS", "12"},
                     {"ND", "13"}, {"DD", "15"},  {"CPS", "17"}, {"FT", "31"}, {"OUT", "99"}};
    const std::string especie = UpperCase(ATitulo.EspecieDoc);
    for (const auto& e : kEspecies)
        if (especie == e.especie) return e.codigo;
    return ATitulo.EspecieDoc;
}

void TREVuBancoPefisa::EhObrigatorioAgenciaDV() {}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBancoPefisa::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const char* texto = MotivoRejeicao(TipoOcorrencia, CodMotivo);
    return texto ? texto : "";
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

std::string TREVuBancoPefisa::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    const auto& m = ATitulo.Mensagem;
    if (m.Count() < 2) return {};
    std::string texto;
    for (int i = 1; i <= 4; ++i) texto += CampoTexto(i < m.Count() ? m[i] : std::string(), 80);
    return MontarRegistroMensagem(ATitulo, texto, ARegistro + 1);
}

void TREVuBancoPefisa::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader(NumeroRemessa, Brancos(12)));
}

std::string TREVuBancoPefisa::GerarRegistroHeader240(int) { throw Exception("Não implementado CNAB240"); }

TREVuBancoPefisa::TCamposBanco TREVuBancoPefisa::CamposBanco(TREVuTitulo& ATitulo) {
    TCamposBanco banco;
    banco.conta = CampoTexto(Cedente().CodigoTransmissao, 12);
    banco.aceite = DefineAceite(ATitulo);
    banco.dataDesconto = campos::DataOuZeros(ATitulo.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1));
    banco.parciaisSempre = true;
    return banco;
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoPefisa::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string conta = Trim(header.Campo(27, 11));
    const std::string contaDigito = header.Campo(38, 1);
    const std::string codigoEmpresa = conta + contaDigito;
    const std::string codigoCedente = Trim(header.Campo(39, 12));
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(109, 5)));
    if (campos::NumeroDe(header.Campo(95, 6)) > 0) boleto.DataArquivo = header.Data6(95, "data do arquivo");
    if (campos::NumeroDe(header.Campo(380, 6)) > 0) boleto.DataCreditoLanc = header.Data6(380, "data do crédito");

    TREVuPessoa tipo = TREVuPessoa::pJuridica;
    std::string documento;
    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        // "11" and the "01" the remittance writes both mean a CPF.
        const int64_t kind = campos::NumeroDe(segunda.Campo(2, 2));
        tipo = kind == 11 || kind == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        documento = tipo == TREVuPessoa::pFisica ? segunda.Campo(7, 11) : segunda.Campo(4, 14);
    }
    if (!boleto.LeCedenteRetorno) {
        // The company code is the transmission code and the account with its digit; the zeros
        // that only fill a field do not make another company.
        const std::string codigo = SemZerosAEsquerda(codigoEmpresa);
        if (codigo != SemZerosAEsquerda(cedente.CodigoTransmissao) ||
            codigo != SemZerosAEsquerda(cedente.Conta() + cedente.ContaDigito))
            throw Exception("Código da Empresa do arquivo inválido");
    }
    cedente.TipoInscricao = tipo;
    if (boleto.LeCedenteRetorno) {
        try {
            cedente.SetCNPJCPF(documento);
        } catch (const EREVuBoleto&) {
            // A document the beneficiary refuses leaves its own.
        }
        cedente.CodigoCedente = codigoCedente;
        cedente.Nome.clear();
        cedente.SetAgencia("");
        cedente.AgenciaDigito.clear();
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
        cedente.CodigoTransmissao = codigoEmpresa;
    }

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        const int ocorrencia = static_cast<int>(campos::NumeroDe(r.Campo(109, 2)));
        const TREVuTipoOcorrencia tipoOcorrencia = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal().Tipo = tipoOcorrencia;
        if (ocorrencia == 19) {
            const std::string confirmacao = r.Campo(295, 1);
            t.MotivoRejeicaoComando.Add(confirmacao);
            t.DescricaoMotivoRejeicaoComando.Add(confirmacao == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            static const int kSempreComMotivo[] = {2, 6, 9, 10, 15, 17};
            bool sempre = false;
            for (int c : kSempreComMotivo) sempre = sempre || c == ocorrencia;
            for (int inicio = 319; inicio <= 327; inicio += 2) {
                const int motivo = static_cast<int>(r.Numero(inicio, 2, "motivo de rejeição"));
                const std::string codigo = motivo == 0 ? "00" : r.Campo(inicio, 2);
                if (motivo != 0 || (inicio == 319 && sempre)) {
                    t.MotivoRejeicaoComando.Add(codigo);
                    t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipoOcorrencia, motivo));
                } else if (inicio == 319) {
                    t.MotivoRejeicaoComando.Add("00");
                    t.DescricaoMotivoRejeicaoComando.Add("Sem Motivo");
                }
            }
        }
        const TDateTime dataOcorrencia = r.Data6(111, "data da ocorrência");
        if (DataDefinida(dataOcorrencia)) t.DataOcorrencia = dataOcorrencia;
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(r, t);
        t.ValorPago = t.ValorRecebido;
        // The carteira first: the nosso-número length may depend on it.
        t.SetCarteira(r.Campo(DefinePosicaoCarteiraRetorno(), 3));
        t.SetNossoNumeroRetorno(DefineNossoNumeroRetorno(r));
        t.ValorDespesaCobranca = r.Valor(176, 13, "tarifa");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        t.Liquidacao.Banco = StrToIntDef(r.Campo(166, 3), -1);
        t.Liquidacao.Agencia = r.Campo(169, 4);
        t.Liquidacao.Origem.clear();
        const TDateTime credito = r.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}
