// Credisan: identity, the nosso-número digit, free field and printed fields, the remittance file
// name, the CNAB 400 remittance and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoCredisan.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoCredisan, cobBancoCredisan);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasCredisan[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, Oc::toRetornoComandoRecusado, "03-Comando recusado"},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, "04-Transferencia de Carteira - Entrada"},
    {5, Oc::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {9, Oc::toRetornoBaixaAutomatica, "09-Baixa de Título"},
    {10, Oc::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, Oc::toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {20, Oc::toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, Oc::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, Oc::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, Oc::toRetornoEntradaEmCartorio, "23-Encaminhamento para protesto"},
    {24, Oc::toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, Oc::toRetornoJurosDispensados, "25-Dispensar Juros"},
    {26, Oc::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, Oc::toRetornoConfirmacaoAlteracaoJurosMora, "27-Confirmação de Alteração de Dados"},
    {28, Oc::toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {30, Oc::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Dados Rejeitada"},
    {96, Oc::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, Oc::toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {98, Oc::toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// The movement codes of the detail, read both ways.
const struct {
    Oc tipo;
    int codigo;
} kMovimentos[] = {
    {Oc::toRemessaBaixar, 2},
    {Oc::toRemessaDebitarEmConta, 3},
    {Oc::toRemessaConcederAbatimento, 4},
    {Oc::toRemessaCancelarAbatimento, 5},
    {Oc::toRemessaAlterarVencimento, 6},
    {Oc::toRemessaAlterarControleParticipante, 7},
    {Oc::toRemessaAlterarNumeroControle, 8},
    {Oc::toRemessaProtestar, 9},
    {Oc::toRemessaCancelarInstrucaoProtestoBaixa, 10},
    {Oc::toRemessaDispensarJuros, 11},
    {Oc::toRemessaAlterarNomeEnderecoSacado, 12},
    {Oc::toRemessaRecusaAlegacaoSacado, 30},
    {Oc::toRemessaOutrasOcorrencias, 31},
    {Oc::toRemessaBaixaporPagtoDiretoCedente, 34},
};

std::string Movimento(Oc tipo) {
    for (const auto& m : kMovimentos)
        if (m.tipo == tipo) return PadLeft(std::to_string(m.codigo), 2, '0');
    return "01";
}

// The species codes, by the species exactly as written.
std::string EspecieCredisan(const std::string& especie) {
    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DR", "06"}, {"LC", "08"},
                     {"WR", "09"}, {"CQ", "10"}, {"DS", "12"}, {"ND", "13"}, {"TM", "14"}, {"TS", "15"},
                     {"FT", "18"}, {"AS", "20"}, {"ME", "21"}, {"PC", "22"}, {"OT", "99"}};
    for (const auto& e : kEspecies)
        if (especie == e.especie) return e.codigo;
    return "00";
}

// The occurrences whose code is also the title's settlement code, and those that bring a motive.
bool Liquidacao(int codigo) {
    return codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46;
}
bool ComMotivo(int codigo) { return (codigo >= 2 && codigo <= 10) || codigo == 85 || codigo == 86; }

// The bank numbers the titles unless the beneficiary issues them.
bool BancoEmite(const TREVuCedente& c) { return c.ResponEmissao != TREVuResponEmissao::tbCliEmite; }

// A rate of four implied decimals (1 % a month is "010000"). Throws EREVuBoleto naming `campo` when
// it needs more than six digits.
std::string Taxa(double valor, const char* campo) { return CampoDecimal(valor * 100, 6, campo); }

}  // namespace

TREVuBancoCredisan::TREVuBancoCredisan(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "CREDISANCED";
    m_numero = 89;
    m_tamanhoMaximoNossoNum = 7;
    m_tamanhoConta = 7;
    m_tamanhoAgencia = 4;
    m_tamanhoCarteira = 1;
    m_codigosMoraAceitos = "2";
}

std::string TREVuBancoCredisan::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoRestoModulo11(ATitulo.NossoNumero(), "X");
}

std::string TREVuBancoCredisan::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(Trim(ATitulo.Carteira()), 1, "Carteira") + CampoNumero(Trim(c.Agencia()), 4, "Agência") +
           CampoNumero(Trim(c.Modalidade), 2, "Modalidade") + CampoNumero(Trim(c.Conta()), 7, "Conta") +
           CampoNumero(ATitulo.NossoNumero(), 8, "Nosso Número") +
           CampoNumero(IntToStr(ATitulo.Parcela()), 3, "Parcela");
}

std::string TREVuBancoCredisan::MontarCampoCarteira(TREVuTitulo& ATitulo) {
    return PadLeft(ATitulo.Carteira(), 2, '0');
}

std::string TREVuBancoCredisan::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return MontarCampoCarteira(ATitulo) + " / " + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoCredisan::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + IntToStr(StrToInt64Def(Trim(c.Conta()), 0)) + "-" + c.ContaDigito;
}

std::string TREVuBancoCredisan::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta = PastaArquivoRemessa();
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    const TREVuCedente& c = Cedente();
    const std::string base = CampoNumero(c.Conta(), 9, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") +
                             FormatDateTime("ddmmyyyy", boleto.Agora());
    return NomeArquivoRemessaLivre(pasta + base, m_digitosSequencialArquivoRemessa, ".REM", 1, true);
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoCredisan::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasCredisan, CodOcorrencia);
    return o ? o->tipo : Oc::toTipoOcorrenciaNenhum;
}

std::string TREVuBancoCredisan::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoDaOcorrencia(kOcorrenciasCredisan, TipoOcorrencia);
}

std::string TREVuBancoCredisan::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasCredisan, TipoOcorrencia);
}

TREVuTipoOcorrencia TREVuBancoCredisan::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& m : kMovimentos)
        if (m.codigo == CodOcorrencia) return m.tipo;
    return Oc::toRemessaRegistrar;
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoCredisan::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    // A short agency would shift every field after it.
    aRemessa.Add("01REMESSA01COBRANÇA" + Brancos(7) + CampoNumero(Trim(c.Agencia()), 4, "Agência") +
                 CampoDigito(c.AgenciaDigito, "Dígito da agência") + CampoNumero(c.Conta(), 8, "Conta") +
                 CampoDigito(c.ContaDigito, "Dígito da conta") + CampoNumero(Trim(c.Convenio), 6, "Convênio") +
                 CampoTexto(m_nome, 30) + "089" + CampoTexto(UpperCase(m_nome), 15) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(287) + "000001");
}

void TREVuBancoCredisan::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuTitulo& t = ATitulo;
    if (t.CodigoMoraJuros != TREVuCodigoJuros::cjIsento && t.CodigoMoraJuros != TREVuCodigoJuros::cjTaxaMensal)
        throw Exception("Permitido somente Taxa Juros Mensal");
    if (t.CodigoMulta != TREVuCodigoMulta::cmIsento && t.CodigoMulta != TREVuCodigoMulta::cmPercentual)
        throw Exception("Permitido somente Taxa (Percentual) Multa Mensal");
    if (t.MultaValorFixo) throw Exception("Permitido somente Taxa Multa Mensal");

    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const bool bancoEmite = BancoEmite(c);
    const std::string agencia = CampoNumero(Trim(c.Agencia()), 4, "Agência");
    std::string avalistaOuMensagem;
    if (!a.CNPJCPF.empty())
        avalistaOuMensagem = a.Pessoa == TREVuPessoa::pJuridica ? Copy(a.NomeAvalista, 1, 21) + " CNPJ" + a.CNPJCPF
                                                                 : Copy(a.NomeAvalista, 1, 25) + " CPF" + a.CNPJCPF;
    if (!Trim(t.Mensagem.Text()).empty()) avalistaOuMensagem = t.Mensagem[0];
    const std::string cep = OnlyNumber(s.CEP);
    if (Length(cep) > 8) throw EREVuBoleto("CEP do pagador não cabe em 8 posições: \"" + cep + "\"");
    const int dias = t.DiasDeNegativacao() > 0 ? t.DiasDeNegativacao() : t.DiasDeProtesto();

    aRemessa.Add(
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") + agencia +
        CampoTexto(c.AgenciaDigito, 1) + CampoNumero(c.Conta(), 8, "Conta") + CampoTexto(c.ContaDigito, 1) +
        CampoNumero(Trim(c.Convenio), 6, "Convênio") + CampoTexto(t.SeuNumero, 25) +
        (bancoEmite ? Zeros(11) + " " : CampoNumero(t.NossoNumero(), 11, "Nosso Número") + CalcularDigitoVerificador(t)) +
        CampoNumero(IntToStr(t.Parcela()), 2, "Parcela") + "00" + Brancos(3) + (a.CNPJCPF.empty() ? " " : "A") +
        (bancoEmite ? "112" : "109") + "000" + "0" + "00000" + "0" + "000000" + Brancos(5) +
        CampoNumero(Trim(t.Carteira()), 2, "Carteira") + Movimento(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "089" + agencia + "0" + EspecieCredisan(t.EspecieDoc) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) +
        CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") +
        Taxa(t.ValorMoraJuros, "Taxa de juros") + Taxa(t.PercentualMulta, "Percentual de multa") + " " +
        (t.ValorDesconto > Currency() ? DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 2)) : Zeros(6)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") +
        (s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "00") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(Trim(s.Logradouro) + ", " + Trim(s.Numero) + ", " + Trim(s.Complemento), 37) +
        CampoTexto(Trim(s.Bairro), 15) + PadLeft(cep, 8, ' ') + CampoTexto(Trim(s.Cidade), 15) + CampoTexto(s.UF, 2) +
        CampoTexto(avalistaOuMensagem, 40) + CampoNumero(IntToStr(dias), 2, "Dias de protesto") + " " +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

std::vector<std::pair<int, int>> TREVuBancoCredisan::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (Length(ARegistro) != 400 || ARegistro[0] != '1') return {};
    return {{1, 400}};
}

std::string TREVuBancoCredisan::GerarRegistroHeader240(int) {
    throw Exception("Não permitido para o layout deste banco.");
}

void TREVuBancoCredisan::LerRetorno240(TStringList&) { throw Exception("Não permitido para o layout deste banco."); }

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoCredisan::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string agencia = Trim(header.Campo(27, 4));
    const std::string agenciaDigito = header.Campo(31, 1);
    const std::string conta = Trim(header.Campo(32, 8));
    const std::string contaDigito = header.Campo(40, 1);
    const std::string convenio = header.Campo(41, 6);
    const std::string nome = Trim(header.Campo(47, 30));
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(101, 7)));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    // The header's account is zero-filled to eight digits, wider than the beneficiary's: it is
    // compared by its significant digits.
    int64_t numeroConta = 0;
    ValidarDadosRetorno(agencia, TryStrToInt64(conta, numeroConta) ? IntToStr(numeroConta) : conta);
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = agenciaDigito;
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
        cedente.Convenio = convenio;
    }

    boleto.ListadeBoletos().Clear();
    // The file's nosso números are wider than the 7 digits of writing: the number read must be
    // taken, for this reading only.
    const TRestaurarIdentidade restaurar(*this);
    const bool completo = boleto.LerNossoNumeroCompleto;
    m_tamanhoMaximoNossoNum = completo ? 10 : 11;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        const std::string tipo = r.Campo(1, 1);
        if (tipo != "1" && tipo != "7") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        const int codigo = static_cast<int>(campos::NumeroDe(r.Campo(109, 2)));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(codigo);
        if (Liquidacao(codigo)) {
            t.CodigoLiquidacao = r.Campo(109, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo);
        }
        if (ComMotivo(codigo)) {
            const std::string motivo = r.Campo(81, 2);
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(campos::NumeroDe(motivo))));
        }
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        t.SetVencimento(r.Data6(147, "vencimento"));
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(182, 7, "tarifa");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(r, t);
        t.SetCarteira(r.Campo(107, 2));
        t.SetNossoNumero(r.Campo(63, completo ? 10 : 11));
        if (campos::NumeroDe(r.Campo(176, 6)) != 0) t.DataCredito = r.Data6(176, "data do crédito");
    }
}
