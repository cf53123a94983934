// Caixa SICOB CNAB 240: the remittance's headers, segments P, Q and R and trailers, and the
// return's segments T and U.

#include "payments/boleto/bancos/REVuBancoCaixaSICOB.h"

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
using Oc = TREVuTipoOcorrencia;

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }
bool Definida(TDateTime d) { return d.Value() > 0; }

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaCancelarInstrucaoProtesto: return "10";
    case Oc::toRemessaDispensarJuros: return "31";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

std::string EspecieCaixaSICOBCNAB240(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"}, {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return "99";
}

std::string Pessoa(TREVuPessoa p) {
    switch (p) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    case TREVuPessoa::pOutras: return "9";
    default: return " ";
    }
}

// The title's place in the component's list, from 0.
int Indice(TREVuBoleto& boleto, const TREVuTitulo& titulo) {
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
        if (&boleto.ListadeBoletos().Objects(i) == &titulo) return i;
    return 0;
}

// Zero-filled to `largura`; a longer text keeps its first characters.
std::string Zerado(const std::string& texto, int largura) { return LeftStr(PadLeft(texto, largura, '0'), largura); }

}  // namespace

std::string TREVuCaixaEconomicaSICOB::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string codigo = CampoNumero(OnlyNumber(RightStr(c.Agencia(), 4)), 4, "Agência") +
                               PadRight(c.CodigoCedente, 11, '0') + DVCedente(true);
    const std::string conta = CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") +
                              CampoDigito(c.AgenciaDigito, "Dígito da agência") +
                              CampoNumero(RightStr(c.CodigoCedente, 8), 12, "Código do cedente") + DVCedente(false) +
                              CalcularDVAgenciaConta(true);
    const std::string arquivo = banco + "0000" + "0" + Brancos(9) + tipo + PadRight(documento, 14, '0') + codigo +
                                Brancos(4) + conta + CampoTexto(c.Nome, 30) + CampoTexto("CAIXA ECONOMICA FEDERAL", 40) +
                                "1" + FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
                                CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") + "030" + "00000" +
                                Brancos(20) +
                                CampoTexto(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20) +
                                Brancos(29);
    const std::string lote = banco + "0001" + "1" + "R" + "01" + "00" + "020" + " " + tipo +
                             CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + codigo + Brancos(4) + conta +
                             CampoTexto(c.Nome, 30) + Brancos(80) +
                             CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
                             FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuCaixaEconomicaSICOB::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const int indice = Indice(Boleto(), t);
    const std::string movimento = Movimento(t.OcorrenciaOriginal().Tipo);
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const auto inicio = [&](int segmento, const char* letra) {
        return banco + "0001" + "3" + CampoNumero(IntToStr(3 * indice + segmento), 5, "Sequência do registro") + letra +
               " " + movimento;
    };

    const bool juros = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    const bool protesto = Definida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento();
    const bool baixa = Definida(t.DataBaixa) && t.DataBaixa > t.Vencimento();
    const std::string p =
        inicio(1, "P") + CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") +
        CampoDigito(c.AgenciaDigito, "Dígito da agência") +
        CampoNumero(RightStr(c.CodigoCedente, 8), 12, "Código do cedente") + DVCedente(false) +
        CalcularDVAgenciaConta(false) + Brancos(9) +
        Zerado(FormataNossoNumero(t) + CalcularDigitoVerificador(t), 11) + "1" + "1" + "2" + CodigoEmissao240(c.ResponEmissao) +
        CampoTexto(t.NumeroDocumento, 11) + Brancos(4) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + "0" + CampoTexto(EspecieCaixaSICOBCNAB240(t.EspecieDoc), 2) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data8(t.DataDocumento) + (juros ? "1" : "0") +
        (juros ? Data8(Definida(t.DataMoraJuros) ? t.DataMoraJuros : TDateTime(t.Vencimento().Value() + 1)) : Zeros(8)) +
        CampoDecimal(t.ValorMoraJuros, 15, "Juros de mora") + (desconto ? "1" : "0") +
        (desconto && Definida(t.DataDesconto) ? Data8(t.DataDesconto) : Zeros(8)) +
        CampoValor(t.ValorDesconto, 15, "Valor do desconto") + CampoValor(t.ValorIOF, 15, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(Trim(t.SeuNumero).empty() ? t.NumeroDocumento : t.SeuNumero, 25) + (protesto ? "1" : "3") +
        (protesto ? Zerado(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2) : "00") +
        (baixa ? "1" : "2") +
        (baixa ? Zerado(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataBaixa)), 3) : "000") + "09" +
        Brancos(11);

    const std::string pessoa = Pessoa(s.Pessoa);
    const std::string q = inicio(2, "Q") + pessoa +
                          CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                          CampoTexto(s.NomeSacado, 40) +
                          CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
                          CampoTexto(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
                          CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + pessoa +
                          CampoNumero(LetrasEDigitosMaiusculos(s.SacadoAvalista.CNPJCPF), 15, "CNPJ/CPF do avalista") +
                          CampoTexto(s.SacadoAvalista.NomeAvalista, 40) + Brancos(31);

    const bool multa = t.PercentualMulta > 0;
    const std::string r =
        inicio(3, "R") + Brancos(48) + (multa ? "2" : "0") +
        (multa ? Data8(Definida(t.DataMulta) ? t.DataMulta : TDateTime(t.Vencimento().Value() + 1)) : Zeros(8)) +
        CampoDecimal(t.PercentualMulta, 15, "Percentual de multa") + Brancos(151);
    return p + "\r\n" + q + "\r\n" + r;
}

std::string TREVuCaixaEconomicaSICOB::GerarRegistroTrailler240(TStringList& ARemessa) {
    const int itens = ARemessa.Count();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + Brancos(9) +
                             CampoNumero(IntToStr(3 * itens - 1), 6, "Registros do lote") + "000000" + Zeros(17) +
                             Brancos(23) + "000000" + Zeros(17) + Brancos(148);
    const std::string arquivo = banco + "9999" + "9" + Brancos(9) + "000001" +
                                CampoNumero(IntToStr(3 * itens + 1), 6, "Registros do arquivo") + Brancos(211);
    return lote + "\r\n" + arquivo;
}

void TREVuCaixaEconomicaSICOB::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno arquivo(ARetorno, 0);
    if (arquivo.Campo(143, 1) != "2") throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    const std::string agencia = Trim(arquivo.Campo(53, 5));
    const std::string conta = Trim(arquivo.Campo(63, 8));
    const std::string contaDigito = arquivo.Campo(72, 1);
    const std::string nome = Trim(arquivo.Campo(73, 30));
    const TDateTime data = arquivo.DataPartes(144, 146, 148, 4, "data do arquivo");
    const int numeroArquivo = static_cast<int>(campos::NumeroDe(arquivo.Campo(158, 6)));

    if (ARetorno.Count() < 2) arquivo.Recusar("o arquivo de retorno não tem o header do lote");
    const TRegistroRetorno lote(ARetorno, 1);
    const TDateTime credito = lote.DataPartes(200, 202, 204, 4, "data do crédito");
    const TREVuPessoa tipo = campos::NumeroDe(lote.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    const std::string documento =
        tipo == TREVuPessoa::pJuridica ? RightStr(Trim(lote.Campo(19, 15)), 14) : RightStr(Trim(lote.Campo(23, 11)), 11);
    cedente.TipoInscricao = tipo;
    ValidarDadosRetorno(agencia, conta, documento, false);

    boleto.DataArquivo = data;
    boleto.NumeroArquivo = numeroArquivo;
    if (Definida(credito)) boleto.DataCreditoLanc = credito;
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetCNPJCPF(documento);
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = "0";
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
    }

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string segmento = linha.Campo(14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            m_tamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t.Carteira(), "", cedente.Convenio);
            t.SeuNumero = linha.Campo(59, 11);
            t.NumeroDocumento = linha.Campo(106, 25);
            t.SetNossoNumero(linha.Campo(47, 10));
            t.OcorrenciaOriginal().Tipo =
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            const std::string motivo = linha.Campo(214, 2);
            if (Trim(motivo) != "00") {
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal().Tipo, static_cast<int>(linha.Numero(214, 2, "motivo da ocorrência"))));
            }
            const TDateTime vencimento = linha.DataPartes(74, 76, 78, 4, "vencimento");
            if (Definida(vencimento)) t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
        } else if (segmento == "U" && titulo) {
            TREVuTitulo& t = *titulo;
            const TDateTime ocorrencia = linha.Data8(138, "data da ocorrência");
            if (Definida(ocorrencia)) t.DataOcorrencia = ocorrencia;
            const TDateTime creditoTitulo = linha.Data8(146, "data do crédito");
            if (Definida(creditoTitulo)) t.DataCredito = creditoTitulo;
            LerValoresSegmentoU(linha, t, true);
        }
    }
}
