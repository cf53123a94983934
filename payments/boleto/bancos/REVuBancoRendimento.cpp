// Banco Rendimento: identity, the code tables, the CNAB 400 remittance (detail and message record)
// and the CNAB 400 return.

#include "REVuBancoRendimento.h"

#include "REVuBancoMotivos400.h"
#include "REVuBancoSisprime.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoRendimento, cobBancoRendimento);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using motivos400::Listado;
using motivos400::TGrupo;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrencias[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "06-Liquidacao Normal"},
    {7, Oc::toRetornoLiquidadoParcialmente, ""},
    {9, Oc::toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, Oc::toRetornoBaixadoInstAgencia, "10-Baixa por ter sido liquidado"},
    {11, Oc::toRetornoTituloEmSer, ""},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoLiquidadoEmCartorio, "15-Baixa Rejeitada"},
    {16, Oc::toRetornoBaixadoFrancoPagamento, "16-Instrução Rejeitada"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {40, Oc::toRetornoBaixaPorProtesto, "40-Tarifa de Entrada (debitada na Liquidação) "},
    {41, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {42, Oc::toRetornoRetiradoDeCartorio, ""},
    {43, Oc::toRetornoDespesasProtesto, "43-Baixado por ter sido protestado"},
};

// The reason codes the bank lists under each of its three occurrences of refusal.
const int kEntradaRejeitada[] = {3,  4,  5,  6,  8,  10, 14, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 36,
                                 37, 38, 39, 42, 43, 44, 46, 51, 52, 53, 54, 55, 56, 57, 58, 60, 87};
const int kBaixaRejeitada[] = {5, 6, 8};
const int kInstrucaoRejeitada[] = {4,  5,  14, 19, 20, 21, 22, 26, 27, 28, 29,
                                   30, 36, 37, 38, 39, 40, 44, 51, 53, 57, 99};

// The species code of the trimmed species; another species is written in the field's two positions.
std::string Especie(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"},
    };
    const std::string sigla = Trim(especie);
    for (const auto& [s, codigo] : kEspecies)
        if (sigla == s) return codigo;
    return CampoTexto(sigla, 2);
}

// The fine as a percentage: a fixed fine is turned into its share of the amount.
double PercentualMulta(const TREVuTitulo& t) {
    if (!t.MultaValorFixo) return t.PercentualMulta;
    const double valor = t.ValorDocumento().ToDouble();
    return valor == 0 ? 0 : t.PercentualMulta / valor * 100;
}

}  // namespace

TREVuBancoRendimento::TREVuBancoRendimento(TREVuBanco& owner) : TREVuBancoUniprime(owner) {
    m_digito = 2;
    m_nome = "RENDIMENTO";
    m_numero = 633;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoRendimento::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrencias, CodOcorrencia);
}

std::string TREVuBancoRendimento::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrencias, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoRendimento::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrencias, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

std::string TREVuBancoRendimento::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    TGrupo grupo;
    bool listado;
    switch (TipoOcorrencia) {
    case Oc::toRetornoRegistroRecusado:
        grupo = TGrupo::EntradaRejeitada;
        listado = Listado(kEntradaRejeitada, CodMotivo);
        break;
    case Oc::toRetornoLiquidadoEmCartorio:
        grupo = TGrupo::BaixaRejeitada;
        listado = Listado(kBaixaRejeitada, CodMotivo);
        break;
    case Oc::toRetornoBaixadoFrancoPagamento:
        grupo = TGrupo::InstrucaoRejeitada;
        listado = Listado(kInstrucaoRejeitada, CodMotivo);
        break;
    default: return {};
    }
    const std::string codigo = PadLeft(IntToStr(CodMotivo), 2, '0');
    const char* texto = listado ? motivos400::Texto(grupo, codigo) : nullptr;
    if (!texto) return PadLeft(IntToStr(CodMotivo), 3, '0') + " - Outros Motivos";
    // The bank's own forms of three of its texts.
    if (grupo == TGrupo::InstrucaoRejeitada && CodMotivo == 38) return texto;
    const bool espacoFinal = (grupo == TGrupo::EntradaRejeitada && CodMotivo == 10) ||
                             (grupo == TGrupo::InstrucaoRejeitada && (CodMotivo == 26 || CodMotivo == 44));
    return codigo + "-" + texto + (espacoFinal ? " " : "");
}

TREVuTipoOcorrencia TREVuBancoRendimento::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 5: return Oc::toRemessaCancelarAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 7: return Oc::toRemessaAlterarControleParticipante;
    case 8: return Oc::toRemessaAlterarNumeroControle;
    case 9: return Oc::toRemessaProtestar;
    case 10: return Oc::toRemessaNaoProtestar;
    case 18: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 47: return Oc::toRemessaAlterarValorTitulo;
    default: return Oc::toRemessaRegistrar;
    }
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoRendimento::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                 CampoNumero(Trim(c.CodigoCedente), 14, "Código do cedente") + Brancos(6) + CampoTexto(c.Nome, 30) +
                 "633" + CampoTexto(m_nome, 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(294) +
                 "000001");
}

void TREVuBancoRendimento::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "04";
    const bool protesto = DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento();
    const long long diasProtesto = protesto ? campos::DiasEntre(t.Vencimento(), t.DataProtesto()) : 0;
    // The record has no position for the nosso número, the account or the carteira: they are not
    // sent (positions 63-73 are zeros), nor is the first message line.
    const int antes = aRemessa.Count();
    aRemessa.Add(
        "1" + tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(Trim(c.CodigoCedente), 14, "Código do cedente") + Brancos(31) + Zeros(11) + Brancos(16) +
        (t.PercentualMulta > 0 ? "2" : "0") + CampoDecimal(PercentualMulta(t) * 100, 13, "Percentual de multa") + "01" +
        Brancos(2) + DefineCaracTitulo(t) + sisprime::CodigoMovimento(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento, 9) + " " + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "633" + "00000" + Especie(t.EspecieDoc) + "N" +
        Data6(t.DataDocumento) + "00" + "00" + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.SacadoAvalista.NomeAvalista, 30) + Brancos(10) +
        CampoNumero(IntToStr(diasProtesto), 2, "Dias de protesto") +
        CampoNumero(IntToStr(antes + 1), 7, "Sequência do registro"));

    // Message lines 2 to 5; later ones are not sent.
    if (t.Mensagem.Count() < 2) return;
    auto linha = [&](int k) { return CampoTexto(k < t.Mensagem.Count() ? t.Mensagem[k] : std::string(), 80); };
    aRemessa.Add("20" + linha(1) + linha(2) + linha(3) + linha(4) + Brancos(72) +
                 CampoNumero(IntToStr(antes + 2), 6, "Sequência do registro"));
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoRendimento::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToIntDef(Trim(header.Campo(77, 3)), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + " não é um arquivo de retorno do " + m_nome);
    const std::string codigo = Trim(header.Campo(27, 20));
    boleto.NumeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    if (!boleto.LeCedenteRetorno && codigo != PadLeft(Trim(cedente.CodigoCedente), 14, '0'))
        throw Exception("Código da Empresa do arquivo inválido.");

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        const bool cpf = campos::NumeroDe(segunda.Campo(2, 2)) == 1;
        const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            AssumirDocumento(cedente, tipo, cpf ? segunda.Campo(7, 11) : segunda.Campo(4, 14));
            cedente.CodigoCedente = codigo;
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.SetAgencia(Trim(header.Campo(27, m_tamanhoAgencia)));
            cedente.SetConta(Trim(header.Campo(31, m_tamanhoConta)));
        }
        cedente.TipoInscricao = tipo;
    }

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno d(ARetorno, i);
        if (d.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = d.Campo(38, 25);
        t.SetCarteira(d.Campo(108, 1));
        t.SetNossoNumero(d.Campo(63, 9));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        t.NumeroDocumento = Trim(d.Campo(117, 10));
        if (d.Campo(147, 2) != "00") t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorRecebido = LerValoresRetorno400(d, t);
        const TDateTime credito = d.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
        const int64_t motivo = d.Numero(378, 8, "motivo da rejeição");
        if (motivo > 0) {
            t.MotivoRejeicaoComando.Add(d.Campo(378, 8));
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(motivo)));
        }
    }
}

void TREVuBancoRendimento::LerRetorno240(TStringList& ARetorno) { TREVuBancoClass::LerRetorno240(ARetorno); }
