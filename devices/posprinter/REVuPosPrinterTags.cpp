#include "devices/posprinter/REVuPosPrinterTags.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using F = TREVuPosTipoFonte;

const std::vector<std::string>& TagsCodBarras()
{
    static const std::vector<std::string> tags = {"<ean8>", "<ean13>", "<std>", "<inter>", "<code11>", "<code39>",
                                                  "<code93>", "<code128>", "<upca>", "<upce>", "<codabar>", "<msi>",
                                                  "<code128a>", "<code128b>", "<code128c>", "<qrcode>"};
    return tags;
}

const std::vector<std::string>& TagsModoPagina()
{
    static const std::vector<std::string> tags = {"<mp>", "</mp>", "</mp_imprimir>", "<mp_direcao>", "<mp_esquerda>",
                                                  "<mp_topo>", "<mp_largura>", "<mp_altura>", "<mp_espaco>",
                                                  "</mp_configurar>"};
    return tags;
}

namespace {

std::string Manter(const std::string& s, bool (*ok)(unsigned char))
{
    std::string out;
    for (char c : s)
        if (ok(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Digits padded with leading zeros to `len`, or their first `len`.
std::string DigitosNoTamanho(const std::string& s, size_t len)
{
    const std::string d = OnlyNumber(s);
    return d.size() >= len ? d.substr(0, len) : std::string(len - d.size(), '0') + d;
}

} // namespace

std::string AjustarCodBarras(const std::string& ACodigo, const std::string& ATag)
{
    std::string r;
    if (ATag == "<upca>")
        r = DigitosNoTamanho(ACodigo, 11);
    else if (ATag == "<ean13>")
        r = DigitosNoTamanho(ACodigo, 12);
    else if (ATag == "<ean8>")
        r = DigitosNoTamanho(ACodigo, 7);
    else if (ATag == "<upce>" || ATag == "<code128c>" || ATag == "<std>" || ATag == "<code11>" || ATag == "<msi>")
        r = OnlyNumber(ACodigo);
    else if (ATag == "<inter>") {
        r = OnlyNumber(ACodigo);
        if (r.size() % 2)
            r = "0" + r;
    } else if (ATag == "<code39>")
        r = Manter(ACodigo, [](unsigned char c) {
            return c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' || c == '.' || c == '/' ||
                   (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
        });
    else if (ATag == "<code93>")
        r = Manter(ACodigo, [](unsigned char c) { return c <= 0x7F; });
    else if (ATag == "<codabar>")
        r = Manter(ACodigo, [](unsigned char c) {
            return c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':' || (c >= '0' && c <= '9') ||
                   (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
        });
    else
        r = ACodigo;
    return r.substr(0, 255);
}

bool TagParaBool(std::string_view text, bool def)
{
    const std::string t = LowerCase(Trim(text));
    if (t == "sim" || t == "s" || t == "yes" || t == "y")
        return true;
    if (t == "não" || t == "nao" || t == "n" || t == "no")
        return false;
    return StrToBoolDef(t, def);
}

void TREVuPosPrinter::RegistrarTags()
{
    auto& tp = m_tagProcessor;
    const auto simples = [&](const char* tag, const char* ajuda) { tp.AddTags({tag}, {ajuda}, false); };
    const auto bloco = [&](const char* tag, const char* ajuda) { tp.AddTags({tag}, {ajuda}, true); };

    simples("<e>", "Liga Expandido");
    simples("</e>", "Desliga Expandido");
    simples("<a>", "Liga Altura Dupla");
    simples("</a>", "Desliga Altura Dupla");
    simples("<n>", "Liga Negrito");
    simples("</n>", "Desliga Negrito");
    simples("<s>", "Liga Sublinhado");
    simples("</s>", "Desliga Sublinhado");
    simples("<c>", "Liga Condensado");
    simples("</c>", "Desliga Condensado");
    simples("<i>", "Liga Italico");
    simples("</i>", "Desliga Italico");
    simples("</fn>", "Fonte Normal");
    simples("</fa>", "Liga Fonte Tipo A (normal)");
    simples("</fb>", "Liga Fonte Tipo B (condensada)");
    simples("<in>", "Liga Fonte Invertida (Fundo Preto)");
    simples("</in>", "Desliga Fonte Invertida");
    simples("</ae>", "Liga Alinhamento a Esquerda");
    simples("</ce>", "Liga Alinhamento ao Centro");
    simples("</ad>", "Liga Alinhamento a Direita");

    simples("</linha_simples>", "Imprime Linha Simples");
    simples("</linha_dupla>", "Imprime Linha Dupla");
    simples("</pular_linhas>", "Pula N Linhas de acordo com propriedade do componente");
    simples("</logo>", "Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)");
    simples("</corte>", "Efetua Corte, conforme configuração de \"TipoCorte\"");
    simples("</corte_parcial>", "Efetua Corte Parcial no Papel (não disponivel em alguns modelos)");
    simples("</corte_total>", "Efetua Corte Total no papel");
    simples("</abre_gaveta>", "Aciona a abertura da Gaveta de Dinheiro");
    simples("</beep>", "Emite um Beep na Impressora (não disponivel em alguns modelos)");
    simples("</zera>", "Reseta as configurações de Fonte Alinhamento.\nAjusta Página de Código e Espaço entre Linhas");
    simples("</lf>", "Pula para a própxima linha");
    simples("</cr>", "Retorna para o Inicio da Linha");
    simples("</reset>", "Reseta as configurações de Fonte Alinhamento");

    bloco("<ad>", "Texto Alinhado a Direita");
    bloco("<ae>", "Texto Alinhado a Esquerda");
    bloco("<ce>", "Texto Centralizado");

    bloco("<ean8>", "Cod.Barras EAN8 - 7 numeros e 1 dig.verificador");
    bloco("<ean13>", "Cod.Barras EAN13 - 12 numeros e 1 dig.verificador");
    bloco("<std>", "Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre");
    bloco("<inter>", "Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR");
    bloco("<code11>", "Cod.Barras Code11 - apenas números, tamanho livre");
    bloco("<code39>", "Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre");
    bloco("<code93>", "Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre");
    bloco("<code128>", "Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre");
    bloco("<upca>", "Cod.Barras UPCA - 11 numeros e 1 dig.verificador");
    bloco("<upce>", "Cod.Barras UPCE - 11 numeros e 1 dig.verificador");
    bloco("<codabar>", "Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre");
    bloco("<msi>", "Cod.Barra MSI - Apenas números, 1 dígito verificador");
    bloco("<code128a>", "Cod.Barras Code128 - Subtipo A");
    bloco("<code128b>", "Cod.Barras Code128 - Subtipo B (padrão) = <code128>");
    bloco("<code128c>", "Cod.Barras Code128 - Subtipo C (informar valores em BCD)");
    bloco("<qrcode>", "Cod.Barras QrCode");

    bloco("<abre_gaveta>", "Abertura de Gaveta Específica (1 ou 2)");
    bloco("<barra_mostrar>", "Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM");
    bloco("<barra_largura>", "Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)");
    bloco("<barra_altura>", "Configura a Altura do Cod.Barras: 0 a 255. (0=default)");
    bloco("<qrcode>", "Imprime QRCode de acordo com \"ConfigQRCode\"");
    bloco("<qrcode_tipo>", "Configura o Tipo de QRCode: 1,2");
    bloco("<qrcode_largura>", "Configura a Largura do QRCode: 1 a 16");
    bloco("<qrcode_error>", "Configura o Error Level do QRCode: 0 a 3");
    bloco("<bmp>", "Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 e 1)");
    simples("<mp>", "Liga Modo de Impressão em Página (em memória)");
    simples("</mp>", "Desliga Modo de Impressão Página (em memória)");
    simples("</mp_imprimir>", "Comanda a Impressão da Página na memória");
    bloco("<mp_direcao>", "Direção Texto no Modo Página: 0-Esquerda/Direta, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo");
    bloco("<mp_esquerda>", "Posição Inicial Horizontal Modo Página (Esquerda)");
    bloco("<mp_topo>", "Posição Inicial Vertical Modo Página (Topo)");
    bloco("<mp_largura>", "Largura da Região no Modo Página");
    bloco("<mp_altura>", "Altura da Região no Modo Página");
    bloco("<mp_espaco>", "Espaço entre Linhas na Região no Modo Página");
    simples("</mp_configurar>", "Envia a configuração de Coordenadas da Região e direção do Modo Página");
    bloco("<mp_pos>", "Define Posição X,Y no Modo Página");
    bloco("<logo_imprimir>", "Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)");
    bloco("<logo_kc1>", "Configura a posição KC1 do Logo a ser impresso. Ex: 0=48");
    bloco("<logo_kc2>", "Configura a posição KC2 do Logo a ser impresso. Ex: 1=49");
    bloco("<logo_fatorx>", "Configura o aumento Horizonal do Logo, de 1 a 4");
    bloco("<logo_fatory>", "Configura o aumento Vertical do Logo, de 1 a 4");
    bloco("<ignorar_tags>", "Ignora todas as Tags contidas no Bloco");
}

void TREVuPosPrinter::RetornarTags(TStringList& AStringList, bool IncluiAjuda)
{
    m_tagProcessor.RetornarTags(AStringList, IncluiAjuda);
}

void TREVuPosPrinter::ImprimirTags()
{
    GravarLog("ImprimirTags");
    TStringList tags;
    RetornarTags(tags, true);
    // Filled directly: the list must go out in one piece, whatever LinhasBuffer says.
    m_buffer.m_lines = tags.Items();
    m_buffer.m_lines.insert(m_buffer.m_lines.begin(), "</zera><c><ignorar_tags>");
    m_buffer.m_lines.push_back("</ignorar_tags>");
    m_buffer.m_lines.push_back("</corte_total>");
    Imprimir("", false, true, true, 1);
}

void TREVuPosPrinter::TraduzirTag(const std::string& ATag, std::string& TagTraduzida)
{
    if (m_posPrinter->TagsNaoSuportadas.IndexOf(ATag) >= 0) {
        TagTraduzida.clear();
        return;
    }
    std::string bytes;
    if (!m_posPrinter->TraduzirTag(ATag, bytes))
        bytes = TraduzirTagComum(ATag);
    AtualizarFonte(ATag);
    GravarLog("TraduzirTag(" + ATag + ") -> " + bytes, true);
    TagTraduzida = bytes;
}

std::string TREVuPosPrinter::TraduzirTagComum(const std::string& ATag)
{
    TREVuPosPrinterClass& p = *m_posPrinter;
    const TREVuPosComandos& c = p.Cmd;
    static const std::pair<const char*, F> fontes[] = {
        {"e", F::ftExpandido}, {"a", F::ftAlturaDupla}, {"n", F::ftNegrito}, {"s", F::ftSublinhado},
        {"c", F::ftCondensado}, {"i", F::ftItalico}, {"in", F::ftInvertido}};
    for (const auto& [nome, tipo] : fontes) {
        if (ATag == std::string("<") + nome + ">")
            return p.ComandoFonte(tipo, true);
        if (ATag == std::string("</") + nome + ">")
            return p.ComandoFonte(tipo, false);
    }
    const auto corte = [&](const std::string& cmd) {
        return p.ComandoPuloLinhas(LinhasEntreCupons) + (CortaPapel ? cmd : std::string());
    };
    if (ATag == "</fn>") return c.FonteNormal;
    if (ATag == "</fa>") return p.ComandoFonte(F::ftFonteB, false);
    if (ATag == "</fb>") return p.ComandoFonte(F::ftFonteB, true);
    if (ATag == "</ae>") return c.AlinhadoEsquerda;
    if (ATag == "</ce>") return c.AlinhadoCentro;
    if (ATag == "</ad>") return c.AlinhadoDireita;
    if (ATag == "</linha_simples>") return std::string(static_cast<size_t>(std::max(Colunas(), 0)), '-');
    if (ATag == "</linha_dupla>") return std::string(static_cast<size_t>(std::max(Colunas(), 0)), '=');
    if (ATag == "</pular_linhas>") return p.ComandoPuloLinhas(LinhasEntreCupons);
    if (ATag == "</logo>") return ConfigLogo.IgnorarLogo ? std::string() : p.ComandoLogo();
    if (ATag == "</corte>") return corte(TipoCorte == TREVuPosTipoCorte::ctParcial ? c.CorteParcial : c.CorteTotal);
    if (ATag == "</corte_parcial>") return corte(c.CorteParcial);
    if (ATag == "</corte_total>") return corte(c.CorteTotal);
    if (ATag == "</abre_gaveta>") return p.ComandoGaveta(1);
    if (ATag == "</beep>") return c.Beep;
    if (ATag == "</zera>") return c.Zera + p.ComandoInicializa();
    if (ATag == "</lf>") return p.ComandoPuloLinhas(1);
    if (ATag == "</cr>") return "\r";
    if (ATag == "</reset>") return c.Zera;
    if (ATag == "</ff>") return c.PuloDePagina;
    if (ATag == "<mp>") return c.LigaModoPagina;
    if (ATag == "</mp>") return c.ImprimePagina + c.DesligaModoPagina;
    if (ATag == "</mp_imprimir>") return c.ImprimePagina;
    if (ATag == "</mp_configurar>") return p.ComandoConfiguraModoPagina();
    return {};
}

void TREVuPosPrinter::AtualizarFonte(const std::string& ATag)
{
    static const std::pair<const char*, F> fontes[] = {
        {"e", F::ftExpandido}, {"a", F::ftAlturaDupla}, {"n", F::ftNegrito}, {"s", F::ftSublinhado},
        {"c", F::ftCondensado}, {"i", F::ftItalico}, {"in", F::ftInvertido}};
    for (const auto& [nome, tipo] : fontes) {
        if (ATag == std::string("<") + nome + ">")
            FonteStatus.Include(tipo);
        else if (ATag == std::string("</") + nome + ">")
            FonteStatus.Exclude(tipo);
    }
    const auto manter = [&](bool fonteB) {
        const bool b = fonteB && FonteStatus.Has(F::ftFonteB);
        FonteStatus = TREVuPosFonte{F::ftNormal};
        FonteStatus.Set(F::ftFonteB, b);
    };
    if (ATag == "</fb>") FonteStatus.Include(F::ftFonteB);
    else if (ATag == "</fa>") FonteStatus.Exclude(F::ftFonteB);
    else if (ATag == "</fn>") manter(false);
    else if (ATag == "</ae>") Alinhamento = TREVuPosTipoAlinhamento::alEsquerda;
    else if (ATag == "</ce>") Alinhamento = TREVuPosTipoAlinhamento::alCentro;
    else if (ATag == "</ad>") Alinhamento = TREVuPosTipoAlinhamento::alDireita;
    else if (ATag == "<mp>") ModoPagina = true;
    else if (ATag == "</mp>") ModoPagina = false;
    else if (ATag == "</zera>") { m_inicializada = true; manter(true); }
    else if (ATag == "</reset>") { m_inicializada = false; manter(true); }
}

void TREVuPosPrinter::TraduzirTagBloco(const std::string& ATag, const std::string& ConteudoBloco,
                                       std::string& BlocoTraduzido)
{
    BlocoTraduzido = ConteudoBloco;
    if (m_posPrinter->TagsNaoSuportadas.IndexOf(ATag) >= 0)
        return;
    std::string bytes;
    if (m_posPrinter->TraduzirTagBloco(ATag, ConteudoBloco, bytes)) {
        BlocoTraduzido = bytes;
        return;
    }
    bool conhecida = false;
    bytes = TraduzirTagBlocoComum(ATag, ConteudoBloco, conhecida);
    if (!conhecida)
        bytes = ConteudoBloco;
    GravarLog("TraduzirTagBloco(" + ATag + ", " + ConteudoBloco + ") -> " + bytes, true);
    BlocoTraduzido = bytes;
}

std::string TREVuPosPrinter::TraduzirTagBlocoComum(const std::string& ATag, const std::string& ConteudoBloco,
                                                   bool& Conhecida)
{
    Conhecida = true;
    const auto inteiro = [&](int def) {
        int v;
        return TryStrToInt(Trim(ConteudoBloco), v) ? v : def;
    };
    const int colunas = std::max(Colunas(), 0);
    const std::string texto = ConteudoBloco.substr(0, static_cast<size_t>(colunas));
    const int len = static_cast<int>(texto.size());

    if (ATag == "<ad>")
        return PadLeft(texto, colunas);
    if (ATag == "<ae>")
        return PadRight(texto, colunas);
    if (ATag == "<ce>")
        return PadRight(std::string(static_cast<size_t>((colunas - len) / 2), ' ') + texto, colunas);
    if (ATag == "<qrcode>")
        return m_posPrinter->ComandoQrCode(ConteudoBloco);
    const auto& barras = TagsCodBarras();
    if (std::find(barras.begin(), barras.end(), ATag) != barras.end())
        return m_posPrinter->ComandoCodBarras(ATag, AjustarCodBarras(ConteudoBloco, ATag));
    if (ATag == "<abre_gaveta>")
        return m_posPrinter->ComandoGaveta(inteiro(1));
    if (ATag == "<mp_pos>") {
        const size_t comma = ConteudoBloco.find(',');
        int x, y = 0;
        if (comma == std::string::npos) {
            x = inteiro(0);
        } else {
            x = StrToIntDef(Trim(ConteudoBloco.substr(0, comma)), 0);
            y = StrToIntDef(Trim(ConteudoBloco.substr(comma + 1)), 0);
        }
        return m_posPrinter->ComandoPosicionaModoPagina(x, y);
    }

    // Setting tags: they change the configuration for the rest of the printer's life and print nothing.
    if (ATag == "<barra_mostrar>")
        ConfigBarras.MostrarCodigo = TagParaBool(ConteudoBloco, ConfigBarras.MostrarCodigo);
    else if (ATag == "<barra_largura>")
        ConfigBarras.LarguraLinha = inteiro(ConfigBarras.LarguraLinha);
    else if (ATag == "<barra_altura>")
        ConfigBarras.Altura = inteiro(ConfigBarras.Altura);
    else if (ATag == "<qrcode_tipo>")
        ConfigQRCode.SetTipo(inteiro(ConfigQRCode.Tipo()));
    else if (ATag == "<qrcode_largura>")
        ConfigQRCode.SetLarguraModulo(inteiro(ConfigQRCode.LarguraModulo()));
    else if (ATag == "<qrcode_error>")
        ConfigQRCode.SetErrorLevel(inteiro(ConfigQRCode.ErrorLevel()));
    else if (ATag == "<mp_direcao>") {
        // Only the four directions exist; anything else is read as the first.
        const int d = inteiro(0);
        ConfigModoPagina.Direcao = d >= 0 && d <= 3 ? static_cast<TREVuPosDirecao>(d) : TREVuPosDirecao::dirEsquerdaParaDireita;
    }
    else if (ATag == "<mp_esquerda>")
        ConfigModoPagina.Esquerda = inteiro(ConfigModoPagina.Esquerda);
    else if (ATag == "<mp_topo>")
        ConfigModoPagina.Topo = inteiro(ConfigModoPagina.Topo);
    else if (ATag == "<mp_largura>")
        ConfigModoPagina.Largura = inteiro(ConfigModoPagina.Largura);
    else if (ATag == "<mp_altura>")
        ConfigModoPagina.Altura = inteiro(ConfigModoPagina.Altura);
    else if (ATag == "<mp_espaco>")
        ConfigModoPagina.EspacoEntreLinhas = static_cast<uint8_t>(inteiro(ConfigModoPagina.EspacoEntreLinhas));
    else if (ATag == "<logo_imprimir>")
        ConfigLogo.IgnorarLogo = !TagParaBool(ConteudoBloco, !ConfigLogo.IgnorarLogo);
    else if (ATag == "<logo_kc1>")
        ConfigLogo.KeyCode1 = static_cast<uint8_t>(inteiro(ConfigLogo.KeyCode1));
    else if (ATag == "<logo_kc2>")
        ConfigLogo.KeyCode2 = static_cast<uint8_t>(inteiro(ConfigLogo.KeyCode2));
    else if (ATag == "<logo_fatorx>")
        ConfigLogo.FatorX = static_cast<uint8_t>(inteiro(ConfigLogo.FatorX));
    else if (ATag == "<logo_fatory>")
        ConfigLogo.FatorY = static_cast<uint8_t>(inteiro(ConfigLogo.FatorY));
    else if (ATag == "<bmp>")
        return ComandoImprimirImagemTag(ConteudoBloco);
    else if (ATag == "<ignorar_tags>")
        return ConteudoBloco;
    else
        Conhecida = false;
    return {};
}
