<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>desossa::production::TF_PesagemDesossa</name>
    <message>
        <source>Entrada Produção</source>
        <translation>Entrada de Producción</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
<context>
    <name>desossa::ui::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
</context>
</TS>
