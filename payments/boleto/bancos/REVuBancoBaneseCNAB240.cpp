// Banese CNAB 240: the remittance's headers, segments P, Q and R and trailers, and the return's
// segments T, U and W.

#include "payments/boleto/bancos/REVuBancoBanese.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }
bool Definida(TDateTime d) { return d.Value() != 0; }

// `texto` right-aligned in `largura` blanks; a longer text keeps its first characters.
std::string Direita(const std::string& texto, int largura) {
    return LeftStr(PadLeft(TextoRemessa(texto), largura, ' '), largura);
}

// `texto` zero-filled on the left to `largura`; a longer text keeps its first characters.
std::string Zerado(const std::string& texto, int largura) {
    return LeftStr(PadLeft(TextoRemessa(texto), largura, '0'), largura);
}

// The beneficiary's name in capitals without accents.
std::string NomeBeneficiario(const TREVuCedente& c) { return UpperCase(RemoverAcentosRemessa(c.Nome)); }

std::string TipoPessoa(TREVuPessoa p) { return p == TREVuPessoa::pJuridica ? "2" : "1"; }

// The two-digit day, month and year at `dia`, `mes` and `ano` as a date; none for "00/00/00".
TDateTime DataCurta(const TRegistroRetorno& r, int dia, int mes, int ano, std::string_view campo) {
    if (r.Campo(dia, 2) + r.Campo(mes, 2) + r.Campo(ano, 2) == "000000") return TDateTime();
    return r.DataPartes(dia, mes, ano, 2, campo);
}

}  // namespace

std::string TREVuBancoBanese::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string conta = CampoNumero(c.Convenio, 20, "Convênio") +
                              CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") +
                              CampoDigito(c.AgenciaDigito, "Dígito da agência") +
                              CampoNumero(Trim(c.Conta()), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") +
                              " ";
    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") + conta +
        CampoTexto(NomeBeneficiario(c), 30) + CampoTexto("BANESE", 30) + Brancos(10) + "1" +
        FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
        CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") + "101" + "00000" + Brancos(20) +
        Direita(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20) + Brancos(29);
    const std::string lote = banco + "0001" + "1" + "R" + "01" + Brancos(2) + "060" + " " + tipo +
                             CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + conta +
                             Direita(NomeBeneficiario(c), 30) + Brancos(80) +
                             CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
                             FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoBanese::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo);
    const std::string sequencia = CampoNumero(IntToStr(m_regLote + 1), 5, "Sequência do título");
    const auto inicio = [&](const char* segmento) { return banco + "0001" + "3" + sequencia + segmento + " " + movimento; };
    const std::string contaBeneficiario =
        CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + CampoDigito(c.AgenciaDigito, "Dígito da agência") +
        CampoNumero(Trim(c.Conta()), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") + " ";

    const std::string guardado = Trim(t.NossoNumero());
    const std::string nossoNumero = guardado.empty() ? Zeros(20) : Zerado(OnlyNumber(Copy(guardado, 3, 17)), 20);
    const bool juros = t.ValorMoraJuros > 0;
    const std::string codigoJuros = juros && t.CodigoMora().empty() ? "1"
                                    : t.CodigoMora().empty()        ? "3"
                                                                    : t.CodigoMora().substr(0, 1);
    const bool desconto = t.ValorDesconto > Currency();
    const bool protesto = Definida(t.DataProtesto()) && t.DiasDeProtesto() >= 1;
    const bool baixa = Definida(t.DataBaixa) && t.DataBaixa > t.Vencimento();
    const bool baixaCodigo1 = !Definida(t.DataProtesto()) || t.DataProtesto() <= t.Vencimento() || baixa;
    const std::string p =
        inicio("P") + contaBeneficiario + nossoNumero + "1" + "1" + "1" + "2" + "2" +
        CampoTexto(t.NumeroDocumento, 15) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + " " + Direita(DefineEspecieDoc(t), 2) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data8(t.DataDocumento) + codigoJuros +
        (juros && Definida(t.DataMoraJuros) ? Data8(t.DataMoraJuros) : Zeros(8)) +
        (juros ? CampoDecimal(t.ValorMoraJuros, 15, "Juros de mora") : Zeros(15)) + (desconto ? "1" : "0") +
        (desconto && Definida(t.DataDesconto) ? Data8(t.DataDesconto) : Zeros(8)) +
        (desconto ? CampoValor(t.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) +
        CampoValor(t.ValorIOF, 15, "Valor do IOF") + CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") +
        Zerado(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 25) + (protesto ? "1" : "3") +
        (protesto ? CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") : "00") +
        (baixaCodigo1 ? "1" : "2") +
        (baixa ? CampoNumero(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataBaixa)), 3, "Dias para a baixa")
               : "060") +
        "09" + Zeros(10) + "1";
    ++m_qtRegLote;

    const std::string tipoAvalista = Trim(a.NomeAvalista).empty() ? "0" : TipoPessoa(a.Pessoa);
    const std::string q =
        inicio("Q") + TipoPessoa(s.Pessoa) +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") + Direita(s.NomeSacado, 40) +
        Direita(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + Direita(s.Bairro, 15) +
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + Direita(s.Cidade, 15) + Direita(s.UF, 2) +
        tipoAvalista + CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do avalista") +
        Direita(a.NomeAvalista, 40) + "000" + Zeros(20) + Brancos(8);
    ++m_qtRegLote;

    const bool multa = t.PercentualMulta > 0;
    const std::string r =
        inicio("R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
        (multa ? (t.MultaValorFixo ? "1" : "2") : "0") +
        (multa ? Data8(Definida(t.DataMulta) ? t.DataMulta : TDateTime(t.Vencimento().Value() + 1)) : Zeros(8)) +
        (multa ? CampoDecimal(t.PercentualMulta, 15, "Percentual de multa") : Zeros(15)) + Brancos(10) + Brancos(40) +
        Brancos(40) + Brancos(20) + Zeros(8) + "000" + "00000" + "0" + Zeros(12) + " " + " " + "0" + Brancos(9);
    ++m_qtRegLote;

    m_valorTotalDocs = m_valorTotalDocs + t.ValorDocumento();
    ++m_regLote;
    return p + "\r\n" + q + "\r\n" + r;
}

std::string TREVuBancoBanese::GerarRegistroTrailler240(TStringList& ARemessa) {
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + Brancos(9) +
                             CampoNumero(IntToStr(m_qtRegLote + 2), 6, "Registros do lote") +
                             CampoNumero(IntToStr(ARemessa.Count() - 1), 6, "Títulos do lote") +
                             CampoValor(m_valorTotalDocs, 17, "Valor dos títulos") + "000000" + Zeros(17) + "000000" +
                             Zeros(17) + "000000" + Zeros(17) + Brancos(8) + Brancos(117);
    const std::string arquivo = banco + "9999" + "9" + Brancos(9) + "000001" +
                                CampoNumero(IntToStr(m_qtRegLote + 4), 6, "Registros do arquivo") + "000000" +
                                Brancos(205);
    m_qtRegLote = 0;
    m_regLote = 0;
    m_valorTotalDocs = Currency();
    return lote + "\r\n" + arquivo;
}

void TREVuBancoBanese::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno arquivo(ARetorno, 0);
    if (arquivo.Campo(1, 3) != "047") throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    const std::string nome = Trim(arquivo.Campo(73, 30));
    const std::string agencia = Trim(arquivo.Campo(53, 5));
    const std::string conta = Trim(arquivo.Campo(59, 5));
    const std::string contaDigito = arquivo.Campo(64, 1);
    const int numeroArquivo = static_cast<int>(campos::NumeroDe(arquivo.Campo(158, 6)));

    if (ARetorno.Count() < 2) arquivo.Recusar("o arquivo de retorno não tem o header do lote");
    const TRegistroRetorno lote(ARetorno, 1);
    const TDateTime data = DataCurta(lote, 192, 194, 198, "data do arquivo");
    const TDateTime credito = DataCurta(lote, 200, 202, 206, "data do crédito");
    const std::string documento = cedente.TipoInscricao == TREVuPessoa::pJuridica
                                      ? RightStr(Trim(lote.Campo(19, 15)), 14)
                                      : RightStr(Trim(lote.Campo(23, 11)), 11);
    ValidarDadosRetorno(agencia, conta + contaDigito, documento, true);

    boleto.NumeroArquivo = numeroArquivo;
    if (Definida(data)) boleto.DataArquivo = data;
    if (Definida(credito)) boleto.DataCreditoLanc = credito;
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetCNPJCPF(documento);
        cedente.SetAgencia(agencia);
        cedente.SetConta(conta);
        cedente.AgenciaDigito = "0";
        cedente.ContaDigito = contaDigito;
        cedente.CodigoCedente = conta + contaDigito;
        cedente.TipoInscricao =
            campos::NumeroDe(lote.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    }

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string segmento = linha.Campo(14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SeuNumero = Trim(linha.Campo(106, 25));
            t.NumeroDocumento = linha.Campo(59, 11);
            const std::string ocorrencia = linha.Campo(16, 2);
            t.OcorrenciaOriginal().Tipo =
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            t.Sacado().NomeSacado = linha.Campo(149, 40);
            const TDateTime vencimento = DataCurta(linha, 74, 76, 80, "vencimento");
            if (Definida(vencimento)) t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
            t.SetCarteira(linha.Campo(40, 2));
            t.SetNossoNumeroRetorno(linha.Campo(42, 15));
            if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17") {
                t.CodigoLiquidacao = linha.Campo(214, 2);
                t.CodigoLiquidacaoDescricao =
                    CodigoLiquidacao_Descricao(static_cast<int>(campos::NumeroDe(t.CodigoLiquidacao)));
                const int64_t forma = campos::NumeroDe(linha.Campo(216, 2));
                t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
            }
            const int bancoPagador = StrToIntDef(Trim(linha.Campo(97, 3)), -1);
            t.Liquidacao.Banco = bancoPagador == 0 ? 104 : bancoPagador;
            t.Liquidacao.Agencia = linha.Campo(100, 5);
            t.Liquidacao.Origem.clear();
            // A seu número of zeros only is none: the title goes by its nosso número.
            if (StringReplace(t.SeuNumero, "0", "", rfReplaceAll).empty()) {
                t.SeuNumero = t.NossoNumero();
                t.NumeroDocumento = t.NossoNumero();
            }
            if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30") {
                const int motivo = static_cast<int>(linha.Numero(214, 2, "motivo da ocorrência"));
                if (motivo != 0) {
                    t.MotivoRejeicaoComando.Add(std::to_string(motivo));
                    t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
                }
            }
        } else if (segmento == "U" && titulo) {
            TREVuTitulo& t = *titulo;
            if (campos::NumeroDe(linha.Campo(138, 6)) != 0)
                t.DataOcorrencia = linha.DataPartes(138, 140, 142, 4, "data da ocorrência");
            if (campos::NumeroDe(linha.Campo(146, 6)) != 0)
                t.DataCredito = linha.DataPartes(146, 148, 150, 4, "data do crédito");
            LerValoresSegmentoU(linha, t);
        } else if (segmento == "W" && titulo) {
            TREVuTitulo& t = *titulo;
            t.MotivoRejeicaoComando.Add(linha.Campo(29, 2));
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento"))),
                static_cast<int>(linha.Numero(29, 2, "motivo da ocorrência"))));
        }
    }
}
